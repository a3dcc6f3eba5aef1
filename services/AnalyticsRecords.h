/*
 * Turns plain structs into pairs of name and text without code written per record. Fields()
 * returns a constexpr tuple of names and member pointers, ReadFields walks that tuple, and an
 * overload of TextOf converts each value. Enumeration texts come from the engine::EnumNames
 * specialisations at the end, which are indexed by the enumerator's number, so an enumerator, its
 * number and its place in the name table must change together. A member left out of Fields() is
 * silently not read.
 */
#pragma once
// The records the game sends to analytics. Each record lists its fields in declaration order (Fields()); a field's
// text is its value, the member name of an enumeration value, or nothing for an absent text. The first field of an
// event record is its name; the fields whose text is "NONE" or nothing are not sent.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Analytics {

using engine::FieldDef;

// The text of a member comes from its EnumNames table, not from the identifier, so renaming a
// member here alone leaves the text unchanged.
enum class USER_PROPERTIES_TYPE { time_play = 0, user_level_chapter = 1, user_level = 2, user_level_room = 3 };

// Unlike the event records this one has no eventName; its first field is the kind of property and
// its second the value.
struct USER_PROPERTIES {
    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::time_play;
    std::string value;
    static constexpr auto Fields() {
        // The quoted name is what ReadFields reports, and the pointer selects the member it reads;
        // the compiler does not check that the two agree.
        return std::tuple{FieldDef{"user_properties", &USER_PROPERTIES::user_properties},
                          FieldDef{"value", &USER_PROPERTIES::value}};
    }
};

// For example, with `_ads_reward`, the position "Revive" and `_fail` set, the texts read
// "ad_status", "_ads_reward", "Revive", "_fail", "NONE", "NONE"; the two untouched status fields
// are then the ones not sent.
struct Feature_AD_STATUS {
    enum class EventName { ad_status = 0 };
    enum class ActionName { NONE = 0, _ads_reward = 1, _force_ads = 2 };
    enum class Result { NONE = 0, _fail = 1, _succeed = 2 };
    // Three states, so that an unset answer differs from a no. A bool must not be cast to it:
    // false would become NONE and true `_yes`.
    enum class YesNo { NONE = 0, _yes = 1, _no = 2 };

    EventName eventName = EventName::ad_status;
    ActionName action_name = ActionName::NONE;
    // An empty optional yields no text, while an optional holding an empty string yields an empty
    // text.
    std::optional<std::string> status_Ad_position;
    Result status_result = Result::NONE;
    YesNo status_internet = YesNo::NONE;
    YesNo status_remove_ads = YesNo::NONE;

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"eventName", &Feature_AD_STATUS::eventName},
                          FieldDef{"action_name", &Feature_AD_STATUS::action_name},
                          FieldDef{"status_Ad_position", &Feature_AD_STATUS::status_Ad_position},
                          FieldDef{"status_result", &Feature_AD_STATUS::status_result},
                          FieldDef{"status_internet", &Feature_AD_STATUS::status_internet},
                          FieldDef{"status_remove_ads", &Feature_AD_STATUS::status_remove_ads}};
    }
};

// Nothing here ties `result` to `action_name`, so whoever fills the record must set a combination
// that makes sense.
struct Feature_IN_GAME {
    enum class EventName { in_game = 0 };
    enum class ActionName { NONE = 0, _start_level = 1, _finish_level = 2 };
    enum class Result { NONE = 0, _win = 1, _lose = 2 };

    EventName eventName = EventName::in_game;
    std::optional<std::string> ingame_room;
    std::optional<std::string> ingame_chapter;
    // Held as text like the room and chapter, so a number must be formatted before it is stored.
    std::optional<std::string> number_play_room;
    ActionName action_name = ActionName::NONE;
    Result result = Result::NONE;

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"eventName", &Feature_IN_GAME::eventName},
                          FieldDef{"ingame_room", &Feature_IN_GAME::ingame_room},
                          FieldDef{"ingame_chapter", &Feature_IN_GAME::ingame_chapter},
                          FieldDef{"number_play_room", &Feature_IN_GAME::number_play_room},
                          FieldDef{"action_name", &Feature_IN_GAME::action_name},
                          FieldDef{"result", &Feature_IN_GAME::result}};
    }
};

// Apart from the event name, each field is optional text that passes through unchanged, so the
// number format of `value` is settled by whoever fills the record.
struct Feature_AD_IMPRESSION_IRON {
    enum class EventName { ad_impression_iron = 0 };

    EventName eventName = EventName::ad_impression_iron;
    std::optional<std::string> ad_platform;
    std::optional<std::string> ad_source;
    std::optional<std::string> ad_unit_name;
    std::optional<std::string> ad_format;
    std::optional<std::string> currency;
    std::optional<std::string> value;

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"eventName", &Feature_AD_IMPRESSION_IRON::eventName},
                          FieldDef{"ad_platform", &Feature_AD_IMPRESSION_IRON::ad_platform},
                          FieldDef{"ad_source", &Feature_AD_IMPRESSION_IRON::ad_source},
                          FieldDef{"ad_unit_name", &Feature_AD_IMPRESSION_IRON::ad_unit_name},
                          FieldDef{"ad_format", &Feature_AD_IMPRESSION_IRON::ad_format},
                          FieldDef{"currency", &Feature_AD_IMPRESSION_IRON::currency},
                          FieldDef{"value", &Feature_AD_IMPRESSION_IRON::value}};
    }
};

// The milestone events, sent by name without parameters.
enum class ML_EVENT_TYPE {
    // The numbers run from 0 to 12 without gaps because they index the table of 13 names below; a
    // new member goes at the end of both, and the array size grows with it.
    Signal_Login_D1 = 0,
    Signal_Login_D3 = 1,
    Signal_Login_D7 = 2,
    Signal_Play_game_pass_rom10_WM1 = 3,
    Signal_Play_Game_clear_WM1 = 4,
    Signal_Loss_3_time = 5,
    Signal_have_6_slot_items = 6,
    Signal_upgrade_item_5_times = 7,
    Signal_upgrade_talent_5_times = 8,
    Signal_watch_daily_gift_6_ads = 9,
    Signal_watch_5_ads = 10,
    Signal_watch_10_force_ads = 11,
    Signal_watch_20_ads = 12,
};

// One field of a record: its name and its text, absent for a missing text.
struct FieldText {
    // Name and text are owned copies, so the pairs stay valid after the record is gone.
    std::string name;
    std::optional<std::string> text;
};

namespace detail {
// A plain string always has a text, even when empty; only the other two overloads can return
// nothing.
inline std::optional<std::string> TextOf(const std::string& value) { return value; }
inline std::optional<std::string> TextOf(const std::optional<std::string>& value) { return value; }
template <class E>
requires std::is_enum_v<E> std::optional<std::string> TextOf(E value) {
    // A negative value wraps to a very large index, so the single comparison below rejects it
    // along with values past the end.
    const auto index = static_cast<std::size_t>(value);
    const auto& names = engine::EnumNames<E>::names;
    // `_force_ads` has the value 2 and its table 3 names, so it gives "_force_ads"; a value of 3
    // would give no text instead of reading past the end.
    if (index >= names.size()) return std::nullopt;
    return std::string(names[index]);
}
}  // namespace detail

// Every field of `record` in declaration order.
template <class Record>
[[nodiscard]] std::vector<FieldText> ReadFields(const Record& record) {
    // std::apply unpacks the tuple, and the fold over the comma operator runs its push_back calls
    // from left to right, which keeps the order of Fields().
    std::vector<FieldText> fields;
    std::apply(
        [&](const auto&... field) {
            (fields.push_back({field.name, detail::TextOf(record.*(field.member))}), ...);
        },
        Record::Fields());
    return fields;
}

}  // namespace Analytics

// The specialisations stand outside the Analytics namespace because the template belongs to
// engine. They must be seen before TextOf is first instantiated for their enumeration, which holds
// for code that includes this header before calling ReadFields.
template <>
struct engine::EnumNames<Analytics::USER_PROPERTIES_TYPE> {
    // The size is written out: too many names fail to compile, but too few leave empty entries at
    // the end that would be read as empty texts.
    static constexpr std::array<std::string_view, 4> names{"time_play", "user_level_chapter", "user_level",
                                                           "user_level_room"};
};
template <>
struct engine::EnumNames<Analytics::Feature_AD_STATUS::EventName> {
    static constexpr std::array<std::string_view, 1> names{"ad_status"};
};
// "NONE" must stay at index 0, the value the record's member starts with, or an untouched field
// would read as a real action.
template <>
struct engine::EnumNames<Analytics::Feature_AD_STATUS::ActionName> {
    static constexpr std::array<std::string_view, 3> names{"NONE", "_ads_reward", "_force_ads"};
};
template <>
struct engine::EnumNames<Analytics::Feature_AD_STATUS::Result> {
    static constexpr std::array<std::string_view, 3> names{"NONE", "_fail", "_succeed"};
};
template <>
struct engine::EnumNames<Analytics::Feature_AD_STATUS::YesNo> {
    static constexpr std::array<std::string_view, 3> names{"NONE", "_yes", "_no"};
};
// A single entry is enough: the event name has one possible value, which is also the member's
// default.
template <>
struct engine::EnumNames<Analytics::Feature_IN_GAME::EventName> {
    static constexpr std::array<std::string_view, 1> names{"in_game"};
};
template <>
struct engine::EnumNames<Analytics::Feature_IN_GAME::ActionName> {
    static constexpr std::array<std::string_view, 3> names{"NONE", "_start_level", "_finish_level"};
};
// The favourable outcome comes first here, at index 1, whereas in the advert status `_fail` is 1
// and `_succeed` is 2; numbers cannot be carried from one to the other.
template <>
struct engine::EnumNames<Analytics::Feature_IN_GAME::Result> {
    static constexpr std::array<std::string_view, 3> names{"NONE", "_win", "_lose"};
};
template <>
struct engine::EnumNames<Analytics::Feature_AD_IMPRESSION_IRON::EventName> {
    static constexpr std::array<std::string_view, 1> names{"ad_impression_iron"};
};
template <>
struct engine::EnumNames<Analytics::ML_EVENT_TYPE> {
    // The order must match ML_EVENT_TYPE line by line: index 5, for instance, is
    // Signal_Loss_3_time. A swapped pair would still compile and report the wrong milestone.
    static constexpr std::array<std::string_view, 13> names{"Signal_Login_D1",
                                                            "Signal_Login_D3",
                                                            "Signal_Login_D7",
                                                            "Signal_Play_game_pass_rom10_WM1",
                                                            "Signal_Play_Game_clear_WM1",
                                                            "Signal_Loss_3_time",
                                                            "Signal_have_6_slot_items",
                                                            "Signal_upgrade_item_5_times",
                                                            "Signal_upgrade_talent_5_times",
                                                            "Signal_watch_daily_gift_6_ads",
                                                            "Signal_watch_5_ads",
                                                            "Signal_watch_10_force_ads",
                                                            "Signal_watch_20_ads"};
};
