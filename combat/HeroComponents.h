#pragma once
// Registration of the hero, its clone and the pickup and contact components with the component registry (after
// the combat core's own).

void RegisterHeroComponents();
