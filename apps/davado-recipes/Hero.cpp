// The bones' positions here are those of Model/Hero/Skeleton.template, and each skin's bones are listed in the same
// order in its template.

#include "Recipes.h"
#include "action/UEActionManData.h"
#include "action/UEEntityActionData.h"
#include "action/items/UEAnimationAction.h"
#include "action/items/UEAttAction.h"
#include "action/items/UESoundCompAction.h"
#include "attack/data/FlightRecords.h"
#include "attack/data/UEAttackActionData.h"
#include "attack/data/UEAttackHitData.h"
#include "model/data/PartRecords.h"
#include "model/data/UEAnimationClipData.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEAnimationStateData.h"
#include "model/data/UEModelAABBData.h"
#include "model/data/UEModelData.h"

namespace Recipes {
namespace {

// Shared by the head and the hair, so that both pieces hang on the same bone at the same place and
// move as one.
const LowPolyMesh::Bone kHeadBone = {"Bip001 Head", {0, 1.4f, 0}};

// Asset names have & where a path has a slash: "Body.template" becomes
// "Assets&Resources&Model&Hero&Body.template".
std::string AssetName(const std::string& file) {
    return "Assets&Resources&Model&Hero&" + file;
}

// A bone holds for the boxes added after it, until the next UseBone. Positions are those of the
// whole figure, with the soles at y 0 and the front towards positive z, and not offsets from the
// bone. A plain box is placed by its middle, a tapered one by the middle of its base.
LowPolyMesh Body() {
    LowPolyMesh mesh;
    mesh.UseBone({"Bip001 Spine", {0, 0.85f, 0}});
    mesh.AddTaperedBox({0, 0.85f, 0}, {0.4f, 0.26f}, {0.52f, 0.3f}, 0.53f, Paint::Cloth);
    // The hips reach from 0.64 to 0.64 + 0.21 = 0.85, where their top of 0.4 by 0.26 meets the
    // torso's base of the same size. A change to one needs the other, or a step shows at the
    // waist.
    mesh.AddTaperedBox({0, 0.64f, 0}, {0.5f, 0.34f}, {0.4f, 0.26f}, 0.21f, Paint::Cloth);
    mesh.AddBox({0, 0.87f, 0}, {0.43f, 0.08f, 0.29f}, Paint::Leather);
    mesh.AddBox({0, 0.87f, 0.15f}, {0.1f, 0.1f, 0.03f}, Paint::Gold);
    // The left limbs are at negative x and the right ones at positive x; everything else is
    // mirrored by the sign.
    for (const auto& [name, side] : {std::pair("Bip001 L ", -1.0f), std::pair("Bip001 R ", 1.0f)}) {
        const float armX = side * 0.34f;
        mesh.UseBone({name + std::string("UpperArm"), {armX, 1.3f, 0}});
        mesh.AddTaperedBox({armX, 1.24f, 0}, {0.22f, 0.24f}, {0.14f, 0.16f}, 0.16f, Paint::Steel);
        mesh.AddBox({armX, 1.08f, 0}, {0.14f, 0.36f, 0.15f}, Paint::Cloth);
        // The hand's top, at 0.84 + 0.065 = 0.905, is just inside the sleeve, which ends at 1.08 -
        // 0.18 = 0.9, so no gap opens between them.
        mesh.AddBox({armX, 0.84f, 0}, {0.13f, 0.13f, 0.13f}, Paint::Skin);
        const float legX = side * 0.12f;
        mesh.UseBone({name + std::string("Thigh"), {legX, 0.8f, 0}});
        mesh.AddBox({legX, 0.5f, 0}, {0.16f, 0.56f, 0.18f}, Paint::Ink);
        // The boot ends at 0.26 and the leg begins at 0.5 - 0.28 = 0.22, so they overlap by 0.04.
        // Its base is moved forward by 0.03 for the toes, which reach z 0.19 while the heel
        // reaches -0.13.
        mesh.AddTaperedBox({legX, 0, 0.03f}, {0.19f, 0.32f}, {0.18f, 0.22f}, 0.26f, Paint::Leather);
    }
    return mesh;
}

LowPolyMesh Head() {
    LowPolyMesh mesh;
    mesh.UseBone(kHeadBone);
    mesh.AddBox({0, 1.58f, 0}, {0.36f, 0.38f, 0.34f}, Paint::Skin);
    // The eyes are centred on the front of the face, at 0.34 / 2 = 0.17, so half of their depth,
    // 0.01, stands out.
    for (const float side : {-1, 1})
        mesh.AddBox({side * 0.08f, 1.59f, 0.17f}, {0.045f, 0.07f, 0.02f}, Paint::Ink);
    return mesh;
}

LowPolyMesh Hair() {
    LowPolyMesh mesh;
    mesh.UseBone(kHeadBone);
    // The cap starts at 1.69, below the top of the head at 1.58 + 0.19 = 1.77, and is wider than
    // it, so the skin does not show through. The second box covers the back, out to z -0.2 where
    // the head ends at -0.17.
    mesh.AddTaperedBox({0, 1.69f, 0}, {0.42f, 0.41f}, {0.32f, 0.3f}, 0.16f, Paint::Hair);
    mesh.AddBox({0, 1.58f, -0.12f}, {0.41f, 0.26f, 0.16f}, Paint::Hair);
    return mesh;
}

/// Its grip is at the origin, and its blade points up.
LowPolyMesh Sword() {
    // No bone is used: the model hangs the sword on a point of the skeleton instead of skinning
    // it.
    LowPolyMesh mesh;
    mesh.AddBox({0, 0, 0}, {0.05f, 0.24f, 0.05f}, Paint::Leather);
    mesh.AddBox({0, 0.13f, 0}, {0.07f, 0.05f, 0.26f}, Paint::Gold);
    // The blade runs from 0.15, inside the guard, to 0.81, where the tip begins and narrows to
    // nothing at 0.95.
    mesh.AddBox({0, 0.48f, 0}, {0.03f, 0.66f, 0.1f}, Paint::Steel);
    mesh.AddTaperedBox({0, 0.81f, 0}, {0.03f, 0.1f}, {0, 0}, 0.14f, Paint::Steel);
    return mesh;
}

// Adds one state with one clip for each animation. The names must match those in AddActions, which
// plays the animations by them.
void AddAnimations(UEModelData& model) {
    constexpr float kFadeSeconds = 0.12f;
    const auto animations = As<UEAnimationData>(model.AddModelCompData(UEMODEL_TYPE::ANIMATION));
    const std::pair<const char*, UEAnimatorLayer> states[] = {{"idle", UEAnimatorLayer::StandbyLayer},
                                                              {"run", UEAnimatorLayer::RunLayer},
                                                              {"hit", UEAnimatorLayer::BigHitLayer},
                                                              {"cast", UEAnimatorLayer::SkillLayer}};
    for (const auto& [name, layer] : states) {
        const Ref<UEAnimationStateData> state = animations->CreateAnimationStateData();
        state->SetPathName(AssetName(name + std::string(".anim")));
        // Comes before the fade is set, which goes to the first clip in the state's list.
        state->CreateClipData(false);
        state->SetAnimLayer(layer);
        state->AnimList()[0]->FadeTime(kFadeSeconds);
    }
}

/// Each action plays the animation of its name.
void AddActions(UEModelData& model) {
    constexpr float kSwingSeconds = 0.35f;
    struct Action {
        const char* name;
        const char* layer;
        float seconds;
        bool loops;
        // Null, as for idle and run, means that the action gets no sound; the same goes for the
        // attack below.
        const char* sound = nullptr;
        const char* attack = nullptr;
    };
    // A hit is above the move layer, so that it also shows on somebody who walks.
    const Action actions[] = {{"idle", "STANDBY_LAYER", 2, true},
                              {"run", "MOVE_LAYER", 0.6f, true},
                              {"cast", "SKILL_LAYER", 0.8f, false, "Assets&Resources&Audio&Cast.ogg",
                               "Assets&Resources&AttackAction&Bolt.att.bytes"},
                              {"hit", "NO_DISPLACE_CONTROL_LAYER", 0.4f, false, "Assets&Resources&Audio&Hit.ogg"}};
    for (const Action& action : actions) {
        const Ref<UEEntityActionData> data = model.GetActionManData()->AddAction(nullptr);
        data->ActName(action.name);
        data->Layer(action.layer);
        // Both times get the length of the animation, so standing or moving makes no difference to
        // them.
        data->LiftTime = data->LiftTimeOnMove = action.seconds;
        data->IsLoop = action.loops;

        const auto animation = New<UEActionAnimationData>();
        animation->Animation(action.name);
        animation->AnimTime = action.seconds;
        data->AddActionData(animation);
        if (action.sound) {
            const auto sound = New<UEActionSoundCompData>();
            sound->SoundPath = {action.sound};
            data->AddActionData(sound);
        }
        if (action.attack) {
            const auto attack = New<UEActionAttackActionData>();
            attack->AttackActionName = action.attack;
            // The attack starts 0.35 seconds into the cast of 0.8, while the animation is still
            // running.
            attack->TriggerTime = kSwingSeconds;
            data->AddActionData(attack);
        }
    }
}

/// A bolt flies from the caster to the target, and bursts on it.
Ref<UEAttackActionData> Bolt() {
    const auto attack = New<UEAttackActionData>();
    const auto flight = As<UEAttackFlyData>(attack->AddComponent(UEAttackActionType::FlyEffect));
    flight->EffectName = "Assets&Resources&Effect&Bolt.template";
    flight->EmitterBindPoint = flight->TargetBindPoint = "BJ_Chest";
    flight->FlySpeed = 12;
    flight->FlyMaxTime = 4;

    const auto hit = As<UEAttackHitData>(attack->AddComponent(UEAttackActionType::HitEffect));
    hit->EffectName = "Assets&Resources&Effect&Burst.template";
    hit->TargetBindPoint = "BJ_Chest";
    // The name of an action from AddActions, so the two must be changed together.
    hit->ActionName = "hit";
    hit->IsResetAction = hit->IsHitShader = true;
    return attack;
}

Ref<UEModelData> Model() {
    const auto model = New<UEModelData>();
    model->InitClass(nullptr);
    model->AABBInfo()->Radio(0.4f);
    model->AABBInfo()->Height(0.9f);
    model->AddModelCompData(UEMODEL_TYPE::SKELETON)->Name(AssetName("Skeleton.template"));
    // Each name serves twice, as the type of the skin and as the file name of its template.
    for (const std::string piece : {"Body", "Hair", "Head"}) {
        const auto skin = As<UESkinData>(model->AddModelCompData(UEMODEL_TYPE::SKIN));
        skin->SkinType(piece);
        skin->Name(AssetName(piece + ".template"));
        skin->SkinPath(skin->Name());
    }
    const auto sword = As<UEAttachData>(model->AddModelCompData(UEMODEL_TYPE::ATTACH));
    sword->Name(AssetName("Sword.template"));
    // The sword is joined by names: its own point CC_Weapon goes to HH_RightHandWeapon on the
    // hero.
    sword->HangerName = "RightHand";
    sword->ParentHangPoint = "HH_RightHandWeapon";
    sword->ChildHangPoint = "CC_Weapon";
    AddAnimations(*model);
    AddActions(*model);
    return model;
}

} // namespace

void MakeHero(const ContentFolder& output) {
    output.WriteModel("Model/Hero/Body.gltf", Body(), "Character.mat");
    output.WriteModel("Model/Hero/Head.gltf", Head(), "Character.mat");
    output.WriteModel("Model/Hero/Hair.gltf", Hair(), "Character.mat");
    output.WriteModel("Model/Hero/Sword.gltf", Sword(), "Character.mat");
    // The callbacks build the data and save it to the file they are handed. The bolt's path is the
    // one that the cast action names, written there with & for the slashes.
    output.WriteData("Model/Hero/Hero.mod.bytes", [](const auto& file) { return Model()->Save(file); });
    output.WriteData("AttackAction/Bolt.att.bytes", [](const auto& file) { return Bolt()->Save(file); });
}

} // namespace Recipes
