#pragma once
// Registers the combat components with the component registry (templates and cloning read and copy them through
// it), the attack-state hook with the animator's hooks and the ability catalogue with the ability class registry.
// Idempotent; the executable and the tests call it before building.

void RegisterCombatComponents();
