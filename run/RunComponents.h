#pragma once
// Registers the run's components with the component registry (room models and NPC templates are read through it)
// and the room map reader with the foundation. Idempotent; the executable and the tests call it before building.

void RegisterRunComponents();
