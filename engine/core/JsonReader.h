#pragma once
// Reading a JSON data file so that every failure says where: a JsonReader is one value of a document together with
// the file it came from and its member path ("layers[0].states[2].name"). Every accessor checks the kind of value
// it reads and throws JsonError "<file>: <path>: <reason>" when it is wrong, so a reader built on it never lets a
// bare library exception through. The document must outlive every reader taken from it.
//
//   const nlohmann::json json = JsonReader::Parse(text, "Animators/Hero.json");
//   const JsonReader root(json, "Animators/Hero.json");
//   for (const JsonReader& state : root.Member("states").Elements()) {
//       const std::string name = state.Member("name").String();  // required
//       const float speed = state.Float("speed", 1.0f);           // optional, with its default
//   }

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A data file that does not read: the message names the file, the member path and the reason.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    // The root of a document; `file` names it in messages (empty: messages start with the member path, for a
    // caller that names the file itself). `path` places a value read on its own inside a larger document (a curve
    // inside a template's field).
    JsonReader(const nlohmann::json& value, std::string file, std::string path = {})
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    // Parses a whole document; a syntax error throws JsonError naming the file, the line and the column.
    [[nodiscard]] static nlohmann::json Parse(std::string_view text, const std::string& file);
    // The reason a library exception gives, without the library's own tag.
    [[nodiscard]] static std::string ReasonOf(const nlohmann::json::exception& error);

    // Where this value is.
    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] const nlohmann::json& Json() const { return *value_; }

    // Its kind.
    [[nodiscard]] bool IsObject() const { return value_->is_object(); }
    [[nodiscard]] bool IsArray() const { return value_->is_array(); }
    [[nodiscard]] bool IsString() const { return value_->is_string(); }
    [[nodiscard]] bool IsNumber() const { return value_->is_number(); }
    [[nodiscard]] bool IsBool() const { return value_->is_boolean(); }
    [[nodiscard]] bool IsNull() const { return value_->is_null(); }

    // Members of an object (each fails when this is not an object).
    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] JsonReader Member(std::string_view name) const;  // fails when absent
    [[nodiscard]] std::optional<JsonReader> Find(std::string_view name) const;
    [[nodiscard]] std::vector<std::pair<std::string, JsonReader>> Members() const;  // in file order

    // Elements of a list (each fails when this is not a list).
    [[nodiscard]] std::size_t Size() const;
    [[nodiscard]] JsonReader Element(std::size_t index) const;  // fails past the end
    [[nodiscard]] std::vector<JsonReader> Elements() const;

    // This value as a plain value; each fails on another kind. Numbers must fit the type (Int: a whole number of
    // 32 bits; Float: a finite number within float range).
    [[nodiscard]] std::string String() const;
    [[nodiscard]] float Float() const;
    [[nodiscard]] int Int() const;
    [[nodiscard]] bool Bool() const;

    // Optional members: the default when absent; a member of the wrong kind fails.
    [[nodiscard]] std::string String(std::string_view name, std::string fallback) const;
    [[nodiscard]] float Float(std::string_view name, float fallback) const;
    [[nodiscard]] int Int(std::string_view name, int fallback) const;
    [[nodiscard]] bool Bool(std::string_view name, bool fallback) const;
    // The elements of an optional list member (none when absent), the members of an optional object member.
    [[nodiscard]] std::vector<JsonReader> List(std::string_view name) const;
    [[nodiscard]] std::vector<std::pair<std::string, JsonReader>> Object(std::string_view name) const;

    // Throws JsonError for this value: "<file>: <path>: <reason>" (an empty file or path left out).
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void ExpectObject() const;
    void ExpectArray() const;
    [[nodiscard]] std::string ChildPath(std::string_view name) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
