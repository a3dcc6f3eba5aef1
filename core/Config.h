#pragma once
// Every config table and row class of the game (namespace Config).

#include "core/ConfigAbility.h"
#include "core/ConfigAccount.h"
#include "core/ConfigEquipment.h"
#include "core/ConfigRun.h"
#include "core/ConfigShop.h"
