#pragma once
// Registers the monster species and the breakable props with their template fields (and, first, everything of the
// run and of combat that their templates also carry).

void RegisterEnemyComponents();
