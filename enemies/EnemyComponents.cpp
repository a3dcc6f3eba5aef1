/*
 * Tells the component registry which monster and prop types exist, under which name, on which
 * registered base and with which template fields. The two helpers fix the base, EnemyBase or Boss,
 * and return the builder, so a type with fields of its own chains them onto the same statement.
 * RegisterEnemyComponents runs the run registration first and then adds its own types, with Boss
 * ahead of the species built on it.
 */
#include "enemies/EnemyComponents.h"

#include "enemies/BarrelBox.h"
#include "enemies/TNT.h"
#include "enemies/monsters/Boss.h"
#include "enemies/monsters/Monster_1.h"
#include "enemies/monsters/Monster_10.h"
#include "enemies/monsters/Monster_11.h"
#include "enemies/monsters/Monster_112.h"
#include "enemies/monsters/Monster_12.h"
#include "enemies/monsters/Monster_13.h"
#include "enemies/monsters/Monster_14.h"
#include "enemies/monsters/Monster_15.h"
#include "enemies/monsters/Monster_16.h"
#include "enemies/monsters/Monster_17.h"
#include "enemies/monsters/Monster_18.h"
#include "enemies/monsters/Monster_19.h"
#include "enemies/monsters/Monster_2.h"
#include "enemies/monsters/Monster_21.h"
#include "enemies/monsters/Monster_22.h"
#include "enemies/monsters/Monster_25.h"
#include "enemies/monsters/Monster_26.h"
#include "enemies/monsters/Monster_27.h"
#include "enemies/monsters/Monster_28.h"
#include "enemies/monsters/Monster_3.h"
#include "enemies/monsters/Monster_32.h"
#include "enemies/monsters/Monster_33.h"
#include "enemies/monsters/Monster_35.h"
#include "enemies/monsters/Monster_36.h"
#include "enemies/monsters/Monster_4.h"
#include "enemies/monsters/Monster_5.h"
#include "enemies/monsters/Monster_6.h"
#include "enemies/monsters/Monster_7.h"
#include "enemies/monsters/Monster_8.h"
#include "enemies/monsters/Monster_9.h"
#include "enemies/monsters/TutorialMonster.h"
#include "engine/core/ComponentRegistry.h"
#include "run/RunComponents.h"

namespace {

// Names EnemyBase as the base although the species derive from it through Monster, which is not
// registered here: a template field added to Monster would need a registration of its own to be
// known.
template <class T>
engine::ComponentTypeBuilder<T> Species(const char* name) {
    // The builder's type depends on T, so the word template is needed for Base<EnemyBase> to parse
    // as a template call; the direct Boss registration below does without it.
    return engine::ComponentRegistry::Register<T>(name).template Base<EnemyBase>();
}

// A boss species: the boss frame's template fields too.
template <class T>
engine::ComponentTypeBuilder<T> BossSpecies(const char* name) {
    return engine::ComponentRegistry::Register<T>(name).template Base<Boss>();
}

}  // namespace

void RegisterEnemyComponents() {
    RegisterRunComponents();

    // The name is a plain string that the compiler does not check against the type, so a copied
    // line must be changed in both places.
    Species<Monster_1>("Monster_1");
    Species<TutorialMonster>("TutorialMonster");
    Species<Monster_2>("Monster_2");
    Species<Monster_3>("Monster_3");
    Species<Monster_4>("Monster_4");
    Species<Monster_5>("Monster_5");
    Species<Monster_6>("Monster_6").Field("angles", &Monster_6::angles).Field("curve", &Monster_6::curve);
    Species<Monster_12>("Monster_12").Field("creepTemplates", &Monster_12::creepTemplates);
    Species<Monster_13>("Monster_13");
    Species<Monster_14>("Monster_14");
    Species<Monster_15>("Monster_15");
    Species<Monster_16>("Monster_16");
    Species<Monster_22>("Monster_22");
    Species<Monster_25>("Monster_25");
    Species<Monster_26>("Monster_26");
    Species<Monster_32>("Monster_32");
    Species<Monster_33>("Monster_33");
    Species<Monster_35>("Monster_35");
    Species<Monster_36>("Monster_36");
    Species<Monster_112>("Monster_112");

    // bossName is registered once here, and the boss species get it through their base: Monster_8
    // leads to Boss, and Boss to EnemyBase.
    engine::ComponentRegistry::Register<Boss>("Boss").Base<EnemyBase>().Field("bossName", &Boss::bossName);
    BossSpecies<Monster_8>("Monster_8");
    BossSpecies<Monster_9>("Monster_9");
    BossSpecies<Monster_17>("Monster_17");
    BossSpecies<Monster_18>("Monster_18");
    BossSpecies<Monster_19>("Monster_19");
    BossSpecies<Monster_27>("Monster_27");
    BossSpecies<Monster_7>("Monster_7").Field("creepTemplates", &Monster_7::creepTemplates);
    BossSpecies<Monster_10>("Monster_10").Field("creepTemplate", &Monster_10::creepTemplate);
    BossSpecies<Monster_11>("Monster_11").Field("creepTemplate", &Monster_11::creepTemplate);
    BossSpecies<Monster_21>("Monster_21").Field("creepTemplate", &Monster_21::creepTemplate);
    BossSpecies<Monster_28>("Monster_28")
        .Field("webTemplate", &Monster_28::webTemplate)
        .Field("creepTemplate", &Monster_28::creepTemplate);

    // Both props list breakParticle themselves, since their registered base is EnemyBase and no
    // shared prop type is registered here. TNT inherits the member, so &TNT::breakParticle is a
    // pointer to a member of its base class.
    Species<BarrelBox>("BarrelBox").Field("breakParticle", &BarrelBox::breakParticle);
    Species<TNT>("TNT")
        .Field("breakParticle", &TNT::breakParticle)
        .Field("explosionParticle", &TNT::explosionParticle)
        .Field("damage", &TNT::damage)
        .Field("explodeRadius", &TNT::explodeRadius);
}
