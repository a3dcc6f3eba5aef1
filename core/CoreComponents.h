#pragma once
// Registers the scene components of the foundation subsystem with the component registry (templates and
// cloning read and copy them through it). Idempotent; the executable and the tests call it before building.

void RegisterCoreComponents();
