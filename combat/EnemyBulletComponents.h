#pragma once
// Registers the monsters' projectile classes with the component registry, with their template fields. Idempotent;
// RegisterCombatComponents calls it.
//
//   every class:      speed, rotateSpeed, rotateDirection, flyCurve, layerMask (and the base's root, rotate, trail)
//   ZicZacBullet:     frequency, magnitude
//   CurveBullet:      randomType, explodeOnHit, explodeRadius, explosion (a "ParticlePrefab/..." path)
//   SeekingBullet:    duration
//   SplitBullet:      count, timeDelayBeforeSplit, angleSplit, fragment (a "BulletPrefab/..." path)
//   MeteorBullet:     explosion (a child)
//   FireBreathBullet: particle (the object's own system when not set), lifeTime
//   ReturnBullet:     healOnHit, returnOnAwake

void RegisterEnemyBulletComponents();
