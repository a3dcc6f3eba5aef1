/*
 * Wraps parsed JSON values in light readers that remember the file and member path they came from.
 * Parse produces the document; Find, Member, Element and their list forms then derive child
 * readers with a longer path, and the plain-value getters check the kind before converting.
 * Failures inside a reader go through Fail, which adds the location. Readers point into the
 * document and copy none of it.
 */
#include "engine/core/JsonReader.h"

#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// What a value is, for "is a text, not a number".
const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            return "nothing";
        // Signed, unsigned and floating numbers are separate kinds in the library; all three land
        // here.
        default:
            return "a number";
    }
}

}  // namespace

std::string JsonReader::ReasonOf(const nlohmann::json::exception& error) {
    // The library's text starts with its own tag ("[json.exception.parse_error.101] "); the rest is the reason.
    std::string reason = error.what();
    if (const auto tagEnd = reason.find("] "); reason.starts_with("[json.") && tagEnd != std::string::npos) {
        // Drops the bracket and the space after it: in "[json.x] abc" the bracket is at 7, so 9
        // characters go and "abc" remains. Text without the tag is returned whole.
        reason.erase(0, tagEnd + 2);
    }
    return reason;
}

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Static, so there is no reader whose Fail could add the file name; it is put in front by
        // hand.
        throw JsonError(file + ": not valid JSON: " + ReasonOf(error));
    }
}

void JsonReader::Fail(const std::string& reason) const {
    std::string message;
    for (const std::string* part : {&file_, &path_}) {
        // With file "a.json" and path "x.y" the prefix is "a.json: x.y: "; a root reader has an
        // empty path and gives just "a.json: ".
        if (!part->empty()) message += *part + ": ";
    }
    throw JsonError(message + reason);
}

std::string JsonReader::ChildPath(std::string_view name) const {
    // Under the root "name" stays "name"; under "layers[0]" it becomes "layers[0].name".
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void JsonReader::ExpectObject() const {
    if (!value_->is_object()) Fail(std::string("is ") + KindOf(*value_) + ", not an object");
}

void JsonReader::ExpectArray() const {
    if (!value_->is_array()) Fail(std::string("is ") + KindOf(*value_) + ", not a list");
}

// members

bool JsonReader::Has(std::string_view name) const {
    ExpectObject();
    return value_->find(name) != value_->end();
}

std::optional<JsonReader> JsonReader::Find(std::string_view name) const {
    // The library's find reports "not found" on a value that is no object, so without this check a
    // wrong kind would pass for an absent member.
    ExpectObject();
    const auto it = value_->find(name);
    if (it == value_->end()) return std::nullopt;
    // A member that is present but null is still found. The getters with a fallback therefore fail
    // on an explicit null instead of using the fallback.
    return JsonReader(*it, file_, ChildPath(name));
}

JsonReader JsonReader::Member(std::string_view name) const {
    if (auto member = Find(name)) return *member;
    // Reported at the path of this object, with the missing name in the reason. Fail does not
    // return, so no value is needed after it.
    Fail("has no member \"" + std::string(name) + "\"");
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    ExpectObject();
    std::vector<std::pair<std::string, JsonReader>> members;
    members.reserve(value_->size());
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        members.emplace_back(it.key(), JsonReader(it.value(), file_, ChildPath(it.key())));
    }
    return members;
}

// elements

std::size_t JsonReader::Size() const {
    // Needed because the library also gives a size for other kinds: 0 for null and 1 for a plain
    // value.
    ExpectArray();
    return value_->size();
}

JsonReader JsonReader::Element(std::size_t index) const {
    // Size() checks the kind first, so a value that is no list is reported as such. Index 2 in a
    // list of two gives "has no element 2 (2 given)". The library does not check the range on a
    // const list.
    if (index >= Size()) Fail("has no element " + std::to_string(index) + " (" + std::to_string(Size()) + " given)");
    return JsonReader((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::vector<JsonReader> JsonReader::Elements() const {
    std::vector<JsonReader> elements;
    // Size() also does the kind check, so the loop can index directly.
    elements.reserve(Size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        elements.push_back(JsonReader((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]"));
    }
    return elements;
}

// plain values

std::string JsonReader::String() const {
    if (!value_->is_string()) Fail(std::string("is ") + KindOf(*value_) + ", not a text");
    return value_->get<std::string>();
}

float JsonReader::Float() const {
    if (!value_->is_number()) Fail(std::string("is ") + KindOf(*value_) + ", not a number");
    // Read as double so the range can be tested before narrowing: 1e39 is refused, while 0.1 is
    // accepted and rounded to the nearest float. Whole numbers are accepted too.
    const double number = value_->get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail("is a number out of range");
    }
    return static_cast<float>(number);
}

int JsonReader::Int() const {
    // The parser stores non-negative whole numbers as unsigned. They are compared as unsigned
    // because a huge one read as long long could turn negative and slip past the range test:
    // 2147483647 passes, 2147483648 fails.
    if (value_->is_number_unsigned()) {
        if (value_->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
            Fail("is a whole number out of range");
        }
        return static_cast<int>(value_->get<unsigned long long>());
    }
    // The stored kind decides, not the value: 2.0 is a floating number and is refused.
    if (!value_->is_number_integer()) Fail(std::string("is ") + KindOf(*value_) + ", not a whole number");
    const long long number = value_->get<long long>();
    if (number < INT_MIN || number > INT_MAX) Fail("is a whole number out of range");
    return static_cast<int>(number);
}

bool JsonReader::Bool() const {
    if (!value_->is_boolean()) Fail(std::string("is ") + KindOf(*value_) + ", not true or false");
    return value_->get<bool>();
}

// optional members

std::string JsonReader::String(std::string_view name, std::string fallback) const {
    const auto member = Find(name);
    return member ? member->String() : std::move(fallback);
}

float JsonReader::Float(std::string_view name, float fallback) const {
    const auto member = Find(name);
    return member ? member->Float() : fallback;
}

int JsonReader::Int(std::string_view name, int fallback) const {
    const auto member = Find(name);
    return member ? member->Int() : fallback;
}

bool JsonReader::Bool(std::string_view name, bool fallback) const {
    const auto member = Find(name);
    return member ? member->Bool() : fallback;
}

std::vector<JsonReader> JsonReader::List(std::string_view name) const {
    const auto member = Find(name);
    // An absent member and an empty list both give an empty result.
    return member ? member->Elements() : std::vector<JsonReader>{};
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Object(std::string_view name) const {
    const auto member = Find(name);
    return member ? member->Members() : std::vector<std::pair<std::string, JsonReader>>{};
}

}  // namespace engine
