#pragma once
// Item qualities (the quality column of the item table). Qualities up to Legendary can be forged and dismantled.

enum class ItemQuality { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Ancient = 5 };

// The highest quality that the forge takes in and the dismantle screen breaks up.
constexpr int maxForgeQuality = static_cast<int>(ItemQuality::Legendary);

// The lower-case name of a quality ("rare"), as the rank label keys spell it ("label_rare"); empty outside the range.
[[nodiscard]] constexpr const char* ItemQualityKeyName(int quality) {
    constexpr const char* names[] = {"common", "uncommon", "rare", "epic", "legendary", "ancient"};
    return quality >= 0 && quality < 6 ? names[quality] : "";
}
