#pragma once
// One line of goods: what a reward pays or a card shows. A card shows its quantity only when it is above 0.

#include "core/GoodsType.h"

struct RewardData {
    GoodsType type = GoodsType::Exp;
    int idGoods = 0;  // item id for Equip, material id for Material, ability id for Skill, else 0
    int quantity = 0;
};
