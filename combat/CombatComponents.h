#pragma once
// Registers the combat components with the component registry (templates and cloning read and copy them through
// it) and the attack-state hook with the animator's hooks. Idempotent; the executable and the tests call it before
// building.

void RegisterCombatComponents();
