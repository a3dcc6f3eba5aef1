#pragma once
// Base of every save record (the classes nested in Data). A record is a plain class whose stored fields are listed,
// in declaration order, by `static constexpr auto Fields()` (a tuple of engine::FieldDef); its text in the store is
// compact JSON with one member per field in that order. Field kinds: int, bool, std::string, std::vector<int> and
// std::vector of entry structs that list their own Fields().

#include "engine/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

class DataSave {
public:
    virtual ~DataSave() = default;

protected:
    DataSave() = default;
    DataSave(const DataSave&) = default;
    DataSave& operator=(const DataSave&) = default;
};

// Whether two records (or entries) hold the same stored fields: what the save-all asks to skip an unchanged record.
class RecordCompare {
public:
    template <class T>
    [[nodiscard]] static bool Equal(const T& a, const T& b) {
        if constexpr (engine::detail::HasFields<T>::value) {
            bool same = true;
            std::apply([&](auto... field) { ((same = same && Equal(a.*(field.member), b.*(field.member))), ...); },
                       T::Fields());
            return same;
        } else if constexpr (IsList<T>::value) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (!Equal(a[i], b[i])) return false;
            }
            return true;
        } else {
            return a == b;
        }
    }

private:
    template <class T>
    struct IsList : std::false_type {};
    template <class E>
    struct IsList<std::vector<E>> : std::true_type {};
};

// The JSON of records and entries.
class RecordJson {
public:
    template <class T>
    [[nodiscard]] static std::string Write(const T& record) {
        return ToValue(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // Fills `record` from `text`: members it does not know are ignored, members that are missing keep the value
    // they had. False, with the reason in `error`, when the text is not a JSON object or a member holds the wrong
    // kind of value; `record` may then be partly filled, so read into a copy.
    template <class T>
    [[nodiscard]] static bool Read(std::string_view text, T& record, std::string& error) {
        const auto value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            error = "not valid JSON";
            return false;
        }
        return FromValue(value, record, "", error);
    }

private:
    // Writing.
    static nlohmann::ordered_json ToValue(int value) { return value; }
    static nlohmann::ordered_json ToValue(bool value) { return value; }
    static nlohmann::ordered_json ToValue(const std::string& value) { return value; }
    template <class E>
    static nlohmann::ordered_json ToValue(const std::vector<E>& list) {
        auto array = nlohmann::ordered_json::array();
        for (const E& element : list) array.push_back(ToValue(element));
        return array;
    }
    template <class S, class = decltype(S::Fields())>
    static nlohmann::ordered_json ToValue(const S& object) {
        auto result = nlohmann::ordered_json::object();
        std::apply([&](auto... field) { ((result[field.name] = ToValue(object.*(field.member))), ...); }, S::Fields());
        return result;
    }

    // Reading; `path` names the member for the error.
    static bool Fail(std::string& error, const std::string& path, const char* expected) {
        error = "member '" + path + "' is not " + expected;
        return false;
    }
    static bool FromValue(const nlohmann::json& value, int& out, const std::string& path, std::string& error) {
        if (value.is_number_unsigned() && value.get<unsigned long long>() <= INT_MAX) {
            out = static_cast<int>(value.get<unsigned long long>());
            return true;
        }
        if (value.is_number_integer() && !value.is_number_unsigned() && value.get<long long>() >= INT_MIN &&
            value.get<long long>() <= INT_MAX) {
            out = static_cast<int>(value.get<long long>());
            return true;
        }
        return Fail(error, path, "a 32-bit whole number");
    }
    static bool FromValue(const nlohmann::json& value, bool& out, const std::string& path, std::string& error) {
        if (!value.is_boolean()) return Fail(error, path, "true or false");
        out = value.get<bool>();
        return true;
    }
    static bool FromValue(const nlohmann::json& value, std::string& out, const std::string& path, std::string& error) {
        // An absent text is written as null by some writers; it reads as empty.
        if (value.is_null()) {
            out.clear();
            return true;
        }
        if (!value.is_string()) return Fail(error, path, "a text");
        out = value.get<std::string>();
        return true;
    }
    template <class E>
    static bool FromValue(const nlohmann::json& value, std::vector<E>& out, const std::string& path,
                          std::string& error) {
        if (!value.is_array()) return Fail(error, path, "a list");
        std::vector<E> list(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!FromValue(value[i], list[i], path + "[" + std::to_string(i) + "]", error)) return false;
        }
        out = std::move(list);
        return true;
    }
    template <class S, class = decltype(S::Fields())>
    static bool FromValue(const nlohmann::json& value, S& object, const std::string& path, std::string& error) {
        if (!value.is_object()) {
            if (path.empty()) error = "not a JSON object";
            return path.empty() ? false : Fail(error, path, "an object");
        }
        bool ok = true;
        std::apply(
            [&](auto... field) {
                ((ok = ok && ReadMember(value, field.name, object.*(field.member), path, error)), ...);
            },
            S::Fields());
        return ok;
    }
    template <class M>
    static bool ReadMember(const nlohmann::json& object, const char* name, M& member, const std::string& path,
                           std::string& error) {
        const auto it = object.find(name);
        if (it == object.end()) return true;
        return FromValue(*it, member, path.empty() ? std::string(name) : path + "." + name, error);
    }
};
