#pragma once
// Registers the run's components with the component registry (room models, NPC and monster templates are read
// through it; the monster base with them) and the room map reader with the foundation. Idempotent; the executable and
// the tests call it before building.

void RegisterRunComponents();
