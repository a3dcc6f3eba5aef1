#pragma once
// Item types (the type column of the item table and the item-type column of the equip-type and equip-order
// tables).

enum class ItemType { Weapon = 0, Armor = 1, Ring = 2, Gloves = 3, Boots = 4, Material = 5 };
