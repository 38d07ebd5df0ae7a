/*
 * Loads actors from small model files, changes their skins, dyes, attachments, nodes and
 * skeletons, and checks the outcome in the model's state, in the recorded messages and log, and in
 * pixels of a drawn picture. A typical test takes the hero's model file, alters it or the JSON of
 * one of its templates, registers the variant under a new name and loads an actor from it. Loads
 * and merges finish over frames: checks made straight after a call cover what happens at once, and
 * those after running frames cover the finished result. Messages and log pile up during a test, so
 * counts and searches cover the actors loaded before as well.
 */
#include "client/RUDavadoUtil.h"
#include "entity/ElementEffectInfo.h"
#include "entity/behaviours/SwingBone.h"
#include "host/asset/TextAsset.h"
#include "host/object/Level.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/text/Strings.h"
#include "model/UEEntityModel.h"
#include "model/UETransformMove.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelDynCovImplement.h"
#include "model/part/UEModelNodeImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"
#include "model/skin/FashionDyeingInfo.h"
#include "model/skin/UESkinCombineData.h"
#include "render/material/UEMaterialMan.h"
#include "resource/UEResourceMan.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"
#include <nlohmann/json.hpp>

namespace {

using namespace RUDavado;
using namespace Testing;

// Adds a camera and a small screen to the actor fixture, so that a test can tell from a few
// sampled pixels which piece is shown where. The pieces differ in colour, and black stands for
// nothing drawn.
class AssemblyTest : public ActorTest {
protected:
    // Members are constructed before this body runs, so the screen is already there when the
    // camera is added.
    AssemblyTest() { AddHeroCamera(); }

    /// The pixel that shows the world point (x, y).
    static Color32 At(const Picture& picture, float x, float y) {
        // 32 pixels go to one world unit, with x counted from -1 and y from 0. The point (0, 1.25)
        // reads pixel (32, 40), and (-0.4, 1.1) gives 19.2 and 35.2, cut to (19, 35). An x below
        // -1 or a y below 0 lies off the picture.
        return picture.At(static_cast<int>((x + 1) * 32), static_cast<int>(y * 32));
    }

    // Samples one picture on the middle line x = 0, at the pixel rows 16, 40, 51 and 60, so the
    // figure must stand upright at x = 0. A piece that should not be there is passed as black.
    static void ExpectFigure(const Color& legs, const Color& torso, const Color& head, const Color& hair) {
        const Picture picture = TestScreen::Draw();
        EXPECT_THAT(At(picture, 0, 0.5f), Shows(legs));
        EXPECT_THAT(At(picture, 0, 1.25f), Shows(torso));
        EXPECT_THAT(At(picture, 0, 1.6f), Shows(head));
        EXPECT_THAT(At(picture, 0, 1.9f), Shows(hair));
    }

    // An empty name goes on as an empty path, which takes the piece of that type off; any other
    // name is first turned into the hero's asset path. The five frames let the load and the merge
    // after it finish, so callers can look at the figure at once. To check the state in between,
    // call SetModelSkin directly.
    void SetSkin(UEActorEntity& actor, SkinModelType type, const std::string& file) {
        actor.SetModelSkin(file.empty() ? "" : Hero::Asset(file), static_cast<int>(type));
        RunFrames(5);
    }

    // Drawing goes through static calls of TestScreen, yet this object has to live as long as the
    // test does.
    TestScreen screen;
};

// The parameter is a list of the hero's files, parted by spaces, that are loaded before the actor
// is asked for.
class ArrivalOrderTest : public AssemblyTest, public testing::WithParamInterface<const char*> {};

// The order in which parts arrive must not show in the result. The body, head and hair arrive
// separately but are reported by a single skin message, since they are merged into one renderer.
// The renderer count takes in inactive ones, so 1 also means that no piece's template hangs under
// the entity.
TEST_P(ArrivalOrderTest, GivesOneMessageAndOneRendererWhosePiecesFollowTheirBones) {
    // What is loaded beforehand arrives inside its request, ahead of the rest.
    for (const std::string& file : Text::Split(GetParam(), ' ', Text::EmptyPieces::Drop))
        RUDavadoRoot::ResMgr()->GetAsset(Hero::Asset(file), ASSET_STAY_TYPE::USE_LIFE);
    const Ref<UEActorEntity> actor = LoadActor();
    RunFrames(5);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::SKIN), 1);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ATTACH), 1);
    EXPECT_EQ(actor->GameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true).Count(), 1);
    EXPECT_FALSE(actor->Model()->GetSkinImplementByType(SkinModelType::Hair)->CompObject()->ActiveSelf())
        << "a template is never shown itself";
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());

    // A quarter turn about the spine's height of 1 takes a point that was h above it to h on its
    // left. The head, sampled upright at y = 1.6, is now found at (-0.6, 1), and the hair from 1.9
    // at (-0.9, 1). The sword's (-0.5, 1.5) was (0.5, 1.5) before the turn. The legs do not hang
    // on the spine and stay.
    actor->GetTransform("Bip001 Spine")->LocalEulerAngles({0, 0, 90});
    const Picture bent = TestScreen::Draw();
    TestScreen::Save(bent, "hero-bent");
    EXPECT_THAT(At(bent, 0, 0.5f), Shows(Color::Cyan()));
    EXPECT_THAT(At(bent, -0.4f, 1.1f), Shows(Color::Red()));
    EXPECT_THAT(At(bent, -0.6f, 1), Shows(Color::Green()));
    EXPECT_THAT(At(bent, -0.9f, 1), Shows(Color::Blue()));
    EXPECT_THAT(At(bent, -0.5f, 1.5f), Shows(Color::Yellow()));
    EXPECT_EQ(log.Errors(), "");
}

// The empty string splits into no pieces, because empty ones are dropped, so in that case nothing
// is there beforehand. The last case has the model file itself ready too, so that even the first
// step of the load is answered inside its request.
INSTANTIATE_TEST_SUITE_P(Preloaded, ArrivalOrderTest,
                         testing::Values("", "Head.template Sword.template",
                                         "Body.template Hair.template Head.template",
                                         "Hero.mod.bytes Skeleton.template Body.template Hair.template Head.template "
                                         "Sword.template"));

// The handle turns false once its object is destroyed. The frame run after the change of scene
// gives a delayed destruction the time to happen before the handle is looked at again.
TEST_F(AssemblyTest, AModelOutlivesAChangeOfScene) {
    const Ref<UEActorEntity> actor = LoadActor();
    const Handle<SceneObject> body = actor->GameObject();
    ASSERT_TRUE(body);
    Level::Enter("Elsewhere", {}, LevelLoadMode::Single);
    RunFrames();
    EXPECT_TRUE(body);
    EXPECT_TRUE(actor->GetTransform("Bip001"));
}

TEST_F(AssemblyTest, ADyeOutlastsTheChangesOfOtherPieces) {
    const Ref<UEActorEntity> actor = LoadActor();
    const Color gray = Color::Gray();
    // Without a skin type the dye goes to the body alone: the legs and the torso turn gray, while
    // the head stays green.
    RUDavadoUtil::FashionDyeing(actor, 1, gray, Color::White());
    // New hair causes a merge of all the pieces, which makes the body's materials anew. The gray
    // must therefore be put on again by the merge; without that the body would fall back to cyan
    // and red.
    SetSkin(*actor, SkinModelType::Hair, "LongHair.template");
    ExpectFigure(gray, gray, Color::Green(), Color::Magenta());

    // Taking a piece off empties the merged mesh, and here no other piece is on its way to start a
    // merge. The body and hair are still worn but not drawn until the next skin arrives.
    SetSkin(*actor, SkinModelType::Head, "");
    ExpectFigure(Color::Black(), Color::Black(), Color::Black(), Color::Black());
    SetSkin(*actor, SkinModelType::Hair, "Hair.template");
    ExpectFigure(gray, gray, Color::Black(), Color::Blue());

    // The templates' own materials are untouched.
    actor->SetVisible(false);
    // The new hero stands where the first one stood, which is why the first is hidden: its gray
    // would otherwise mix into the samples.
    LoadActor();
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());
}

// Two skins of one type are in the file here, and the message can carry only one path. The second
// half covers a dye that is asked for while its piece is still loading.
TEST_F(AssemblyTest, ACombineReportsTheLastSkinOfTheArrivingTypeAndAppliesTheDyeThatWaited) {
    ModelFile file = Hero::File();
    file.skins.push_back({"Hair", Hero::Asset("LongHair.template")});
    // The half size becomes the extents of the renderer's local bounds on each axis, so 3 gives
    // (3, 3, 3). The hero loaded further down from the unchanged file must still end with bounds
    // that are not empty.
    file.renderHalfSize = 3;
    const Ref<UEActorEntity> actor = LoadActor(AddModel("TwoHairs", file));
    // Searches from the newest message back, because those of earlier loads stay in the list. It
    // gives an empty string when there is no skin message at all.
    const auto lastSkinMessage = [&] {
        const auto found = std::find_if(messages.rbegin(), messages.rend(),
                                        [](const auto& message) { return message.LoadType == UEMODEL_TYPE::SKIN; });
        return found == messages.rend() ? std::string() : found->Path;
    };
    EXPECT_EQ(lastSkinMessage(), Hero::Asset("LongHair.template"));
    EXPECT_EQ(actor->Model()->Skeleton()->SkeletonRender->LocalBounds().extents, Vector3(3, 3, 3));

    const Ref<UEActorEntity> hero = LoadActor();
    EXPECT_NE(hero->Model()->Skeleton()->SkeletonRender->LocalBounds().extents, Vector3::Zero()) << "its own";
    actor->SetVisible(false);
    // The whole figure is worn as hair, and the dye is asked for before any frame has run. There
    // is no material copy to colour yet, so the piece has to hold the dye until the merge makes
    // one.
    hero->SetModelSkin(Hero::Asset("Whole.template"), static_cast<int>(SkinModelType::Hair));
    RUDavadoUtil::FashionDyeing(hero, 1, Color::Gray(), Color::White(), static_cast<int>(SkinModelType::Hair));
    RunFrames(5);
    EXPECT_EQ(lastSkinMessage(), Hero::Asset("Whole.template"));
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1.9f), Shows(Color::Gray())) << "dyed once the combine is done";
}

// Follows one dye through the stages of a piece: bound but not merged, merged, merged again, and
// taken off before it arrived.
TEST_F(AssemblyTest, ADyeWaitsForThePiecesCopiesIsAppliedOnceAndGoesWithItsPiece) {
    const Ref<UEActorEntity> actor = LoadActor();
    const auto dyeHair = [&](const Color& color) {
        RUDavadoUtil::FashionDyeing(actor, 1, color, Color::White(), static_cast<int>(SkinModelType::Hair));
    };
    const auto hair = [] { return At(TestScreen::Draw(), 0, 1.9f); };
    // The long hair is bound inside its request, but merged only once the new body has come.
    AddContent("Model/Hero/Body2.template", Hero::Content().at("Model/Hero/Body.template"));
    RUDavadoRoot::ResMgr()->GetAsset(Hero::Asset("LongHair.template"), ASSET_STAY_TYPE::USE_LIFE);
    // The order matters. The body's file has a path that was not loaded before, so its load stays
    // open while the preloaded hair binds within its own request, and the merge has to wait for
    // it.
    actor->SetModelSkin(Hero::Asset("Body2.template"), static_cast<int>(SkinModelType::Body));
    actor->SetModelSkin(Hero::Asset("LongHair.template"), static_cast<int>(SkinModelType::Hair));
    const Ref<UEModelSkinImplement> longHair = actor->Model()->GetSkinImplementByType(SkinModelType::Hair);
    // This is the state in between that the test needs: the piece is bound to the skeleton, but
    // its material copies are not made yet.
    ASSERT_TRUE(longHair->IsLoaded() && !longHair->IsMaterialReady());
    EXPECT_THAT(hair(), Shows(Color::Blue())) << "the old copies show until the merge";
    dyeHair(Color::Gray());
    // Hands the same dye straight to the piece as well. The answer is true although there is
    // nothing to colour yet, since keeping the dye counts as taking it.
    const auto gray = New<FashionDyeingInfo>();
    gray->Count = 1;
    gray->Color1 = Color::Gray();
    gray->SkinType = SkinModelType::Hair;
    EXPECT_TRUE(longHair->FashionDyeing(gray)) << "kept for the merge";
    RunFrames(5);
    EXPECT_THAT(hair(), Shows(Color::Gray()));

    // A later dye is at once, and the next merge does not bring back the one that waited.
    dyeHair(Color::Red());
    EXPECT_THAT(hair(), Shows(Color::Red())) << "at once";
    // The merge for the new body makes the hair's copies afresh. Red, the latest dye, must come
    // back on them; gray would mean that the dye held earlier had been kept after its use.
    SetSkin(*actor, SkinModelType::Body, "Body.template");
    EXPECT_THAT(hair(), Shows(Color::Red()));

    // A dye that waits for a piece that is taken off goes with it.
    actor->SetModelSkin(Hero::Asset("Whole.template"), static_cast<int>(SkinModelType::Hair));
    // The whole skin has not been loaded in this test, so the dye is held by a piece that has not
    // arrived. Blue at the end is the next hair's own colour, gray would be the held dye.
    dyeHair(Color::Gray());
    SetSkin(*actor, SkinModelType::Hair, "");
    SetSkin(*actor, SkinModelType::Hair, "Hair.template");
    EXPECT_THAT(hair(), Shows(Color::Blue()));

    // Two colours set both tints, which the hero's shader adds; a copy whose shader has no first tint is left alone.
    RUDavadoUtil::FashionDyeing(actor, 2, Color::Red(), Color::Blue(), static_cast<int>(SkinModelType::Hair));
    // Red (1, 0, 0) and blue (0, 0, 1) add up to (1, 0, 1), magenta. With a count of 1 the second
    // colour is left out: gray with white showed as gray above, not as white.
    EXPECT_THAT(hair(), Shows(Color::Magenta()));
    const Ref<Material> copy = actor->Model()->GetSkinImplementByType(SkinModelType::Hair)->GetIntanceMaterials().at(0);
    // The new shader has no such tint, but the material keeps the value that was set under the old
    // one. It can therefore still be read below, where gray would show that the dye had been
    // written regardless.
    copy->CurrentShader(Shader::Find(Shader::kUnlit));
    ASSERT_FALSE(copy->HasProperty(UESkinCombineData::SKIN_TINT_COLOR_ONE));
    dyeHair(Color::Gray());
    EXPECT_EQ(copy->GetColor(UESkinCombineData::SKIN_TINT_COLOR_ONE), Color::Red());
}

// A skin of type All is not merged from pieces. The skeleton's renderer takes over the template's
// mesh and gets copies of its materials, new ones at each merge.
TEST_F(AssemblyTest, AWholeSkinFollowsItsBonesAndTakesFreshMaterialsAtEveryMerge) {
    ModelFile file = Hero::File();
    file.skins = {{"All", Hero::Asset("Whole.template")}};
    const Ref<UEActorEntity> actor = LoadActor(AddModel("Whole", file));
    const Ref<UEEntityModel> model = actor->Model();
    // The skin moves with its bone by 0.5. Seen from the figure, the two sampled points lie at 0.6
    // - 0.5 = 0.1, inside it, and at -0.15 - 0.5 = -0.65, outside it.
    actor->GetTransform("Bip001")->LocalPosition({0.5f, 1, 0});
    const Picture moved = TestScreen::Draw();
    EXPECT_THAT(At(moved, 0.6f, 1), Shows(Color::White()));
    EXPECT_THAT(At(moved, -0.15f, 1), Shows(Color::Black()));
    actor->GetTransform("Bip001")->LocalPosition({0, 1, 0});

    RUDavadoUtil::FashionDyeing(actor, 1, Color::Gray(), Color::White(), static_cast<int>(SkinModelType::All));
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1), Shows(Color::Gray()));
    const Handle<Renderer> skeleton = model->Skeleton()->SkeletonRender;
    // Calling the combine directly leaves the test in the very frame of the merge. The renderer is
    // then not listed, and the gray is gone: a whole skin's dye does not come back by itself, as
    // those of the pieces do.
    model->CombineSkins(SkinModelType::All);
    EXPECT_FALSE(actor->GetActiveRenderer(false, false).Contains(skeleton)) << "left out while it is merged";
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1), Shows(Color::White())) << "its materials are made anew";
    const Ref<UEModelSkinImplement> whole = model->GetSkinImplementByType(SkinModelType::All);
    EXPECT_EQ(static_cast<Ref<Mesh>>(model->Skeleton()->SkeletonRender->mesh),
              whole->CompObject()->GetComponentInChildren<SkinnedMeshRenderer>(true)->mesh)
        << "the template's very mesh";
    // Each merge's copies replace the last ones, which go at the merge after.
    const Ref<Material> first = whole->GetIntanceMaterials().at(0);
    // The first of these merges sets aside the copies that the renderer showed, and the second
    // lets them go. The frame is needed before their destruction can be seen.
    model->CombineSkins(SkinModelType::All);
    model->CombineSkins(SkinModelType::All);
    RunFrames();
    EXPECT_EQ(whole->GetIntanceMaterials().Count(), 1);
    // The Ref is const and still held here, so it cannot have been set to null. It reads false
    // because the material behind it has been destroyed.
    EXPECT_FALSE(first) << "destroyed";
    // Cleared, its data forgets the renderer; taken off, it leaves nothing to show.
    const Ref<UESkinCombineData> data = whole->SkinCombineData();
    ASSERT_TRUE(data->SkinRender);
    // Clearing drops the link to the renderer and not the renderer itself. The whole skin can
    // still be taken off normally afterwards.
    data->Clear();
    EXPECT_FALSE(data->SkinRender);
    SetSkin(*actor, SkinModelType::All, "");
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1), Shows(Color::Black()));

    // One without materials leaves the renderer's as they were, and is not left out.
    nlohmann::json bare = nlohmann::json::parse(Hero::Content().at("Model/Hero/Whole.template"));
    // Only the material list is emptied; mesh and bones stay those of the whole skin, so the model
    // loads without an error.
    bare["changes"]["Mesh"]["components"][0]["materials"] = nlohmann::json::array();
    AddContent("Model/Hero/Bare.template", bare.dump());
    file.skins = {{"All", Hero::Asset("Bare.template")}};
    const Ref<UEActorEntity> plain = LoadActor(AddModel("Bare", file));
    const Handle<SkinnedMeshRenderer> renderer = plain->Model()->Skeleton()->SkeletonRender;
    ASSERT_TRUE(renderer);
    const List<Ref<Material>> before = renderer->materials;
    // Checked in the same frame, like the combine above. With no materials to put on, the renderer
    // keeps its list and is still found among the active ones.
    plain->Model()->CombineSkins(SkinModelType::All);
    EXPECT_EQ(static_cast<const List<Ref<Material>>&>(renderer->materials), before);
    EXPECT_TRUE(plain->GetActiveRenderer(false, false).Contains(renderer));
}

// Looks at the mesh that a merge of pieces builds and at the lifetime of the material copies. The
// mesh belongs to this skeleton and carries its name, unlike a whole skin's, which is shared.
TEST_F(AssemblyTest, TheMergedMeshIsTheSkeletonsOwnWithoutColoursOrTheLastUvSets) {
    const Ref<UEActorEntity> actor = LoadActor();
    const Ref<UEEntityModel> model = actor->Model();
    // The hair's template mesh, given colours and every set of coordinates.
    const Ref<Mesh> hair = model->GetSkinImplementByType(SkinModelType::Hair)
                               ->CompObject()
                               ->GetComponentInChildren<SkinnedMeshRenderer>(true)
                               ->mesh;
    const int vertices = hair->VertexCount();
    // Fills the merge's input on purpose. Whatever is absent from the merged mesh has then been
    // dropped by the merge and was not simply lacking in the piece.
    hair->Colors(List<Color>(vertices, Color::Red()));
    for (int set = 0; set < Mesh::kUvSets; ++set)
        hair->SetUvs(set, List<Vector2>(vertices, {0.5f, 0.5f}));
    model->CombineSkins(SkinModelType::Hair);
    const Ref<Mesh> merged = model->Skeleton()->SkeletonRender->mesh;
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->Name(), "SharedMesh_" + model->Skeleton()->PathName());
    EXPECT_TRUE(merged->Colors().empty());
    // Sets count from 0: the second one survives the merge, the third and fourth do not.
    EXPECT_FALSE(merged->GetUvs(1).empty());
    EXPECT_TRUE(merged->GetUvs(2).empty() && merged->GetUvs(3).empty());

    // The copies that the renderer showed go once it shows the next ones.
    const Ref<Material> shown = model->GetSkinImplementByType(SkinModelType::Hair)->GetIntanceMaterials().at(0);
    SetSkin(*actor, SkinModelType::Hair, "LongHair.template");
    EXPECT_FALSE(shown) << "destroyed";

    // Changed twice while another piece holds the merge off, the first change's copies go at the second.
    const Ref<Material> longHair = model->GetSkinImplementByType(SkinModelType::Hair)->GetIntanceMaterials().at(0);
    AddContent("Model/Hero/Body2.template", Hero::Content().at("Model/Hero/Body.template"));
    // The body's path is new, so its load is still open during both changes of hair and no merge
    // can run between them. The copies of the long hair are still shown at the first change and
    // set aside there; the second change must not lose track of them.
    actor->SetModelSkin(Hero::Asset("Body2.template"), static_cast<int>(SkinModelType::Body));
    actor->SetModelSkin(Hero::Asset("Hair.template"), static_cast<int>(SkinModelType::Hair));
    actor->SetModelSkin(Hero::Asset("LongHair.template"), static_cast<int>(SkinModelType::Hair));
    RunFrames(5);
    EXPECT_FALSE(longHair) << "destroyed";
}

TEST_F(AssemblyTest, OnlyALowMemoryDeviceTakesTheNormalMapsOffSkins) {
    const Ref<Shader> shader = Shader::FromText(R"(shader "Test/Bumpy"
texture _Normal = white
pass {
    vertex {
        void main() { gl_Position = ReadVertex().clipPosition; }
    }
    fragment {
        void main() { outColor = vec4(1); }
    }
}
)",
                                                "Bumpy.shader");
    ASSERT_TRUE(shader);
    const auto material = New<Material>(shader);
    // The memory level is shared by the whole program. It is kept here and put back at the end, so
    // that later tests do not run with the low one.
    const MEMORY_LEVEL kept = RUDavadoRoot::MemoryLevel();
    // Each pair holds a level and whether the normal map stays: it does at the middle level and
    // goes at the low one.
    for (const auto& [level, stays] :
         {std::pair(MEMORY_LEVEL::MEMORY_MIDDLE, true), {MEMORY_LEVEL::MEMORY_LOW, false}}) {
        SCOPED_TRACE(static_cast<int>(level));
        // Set again in each round, so that the second one starts with a map whatever the first did
        // to it. After the removal the property reads as having no texture, although the shader
        // gives it a white default.
        material->SetTexture("_Normal", New<Texture>(Picture(1, 1, Color32(0, 0, 255, 255))));
        RUDavadoRoot::MemoryLevel(level);
        UESkinCombineData::RemoveNormalMap(material);
        EXPECT_EQ(static_cast<bool>(material->GetTexture("_Normal")), stays);
    }
    RUDavadoRoot::MemoryLevel(kept);
}

// Two actors show the very same template mesh. Whatever the changed one releases on its way to
// pieces must be its own copies, never that mesh.
TEST_F(AssemblyTest, GoingFromAWholeSkinToPiecesLeavesItsOtherUsersAlone) {
    ModelFile file = Hero::File();
    file.skins = {{"All", Hero::Asset("Whole.template")}};
    const std::string path = AddModel("Whole", file);
    const Ref<UEActorEntity> changed = LoadActor(path);
    // Standing at -0.7 keeps this actor off the middle line, which is sampled for the changed one.
    const Ref<UEActorEntity> other = LoadActor(path, {-0.7f, 0, 0});
    // A second merge parks the whole skin's first copies; the merge of pieces that follows lets them go.
    const Ref<UEModelSkinImplement> whole = changed->Model()->GetSkinImplementByType(SkinModelType::All);
    const Ref<Material> parked = whole->GetIntanceMaterials().at(0);
    // The copies must still be alive after this extra merge. That way their destruction can be put
    // down to the merge of pieces below.
    changed->Model()->CombineSkins(SkinModelType::All);
    RunFrames();
    ASSERT_TRUE(parked);

    // A single piece replaces the whole skin altogether: the head and the hair turn black instead
    // of keeping the whole skin's white.
    SetSkin(*changed, SkinModelType::Body, "Body.template");
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Black(), Color::Black());
    EXPECT_FALSE(parked) << "the replaced copies are destroyed by the merge";
    changed->RemoveDefaultSkin();
    // The type is only the slot that the piece is worn in. What appears, and on which bones, comes
    // from the file, so a head worn as the body shows at the head's height.
    SetSkin(*changed, SkinModelType::Body, "Head.template");
    ExpectFigure(Color::Black(), Color::Black(), Color::Green(), Color::Black());
    // The other actor is still white, so the mesh that both had shared was neither emptied nor
    // destroyed.
    EXPECT_THAT(At(TestScreen::Draw(), -0.7f, 0.2f), Shows(Color::White()));
}

// Covers mixtures of skins: a whole skin next to pieces, a body alone, templates of two renderers,
// and a material slot left empty.
TEST_F(AssemblyTest, PiecesBesideAWholeSkinKeepTheirBonesAndALoneBodyShows) {
    // Leaves the attachments out, so that the samples show skins alone.
    const auto skins = [](std::vector<ModelFile::Skin> list) {
        ModelFile file = Hero::File();
        file.attachments.clear();
        file.skins = std::move(list);
        return file;
    };
    const auto hero = [](const std::string& piece) { return Hero::Asset(piece + ".template"); };
    // When a whole skin and pieces are listed together, the pieces are shown: white at any of the
    // four points would be the whole skin.
    const Ref<UEActorEntity> mixed = LoadActor(
        AddModel(
            "Mixed",
            skins({{"All", hero("Whole")}, {"Body", hero("Body")}, {"Hair", hero("Hair")}, {"Head", hero("Head")}})),
        {0, 0, 1});
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());
    // The whole skin stands first in the list and has bones of its own. If those shifted the bones
    // of the pieces, the head would not be found at 1.6 - 1 = 0.6 to the left after the quarter
    // turn.
    mixed->GetTransform("Bip001 Spine")->LocalEulerAngles({0, 0, 90});
    EXPECT_THAT(At(TestScreen::Draw(), -0.6f, 1), Shows(Color::Green())) << "the head turns with the spine";
    mixed->SetVisible(false);

    const Ref<UEActorEntity> body = LoadActor(AddModel("BodyOnly", skins({{"Body", hero("Body")}})), {0, 0, 1});
    // One message for each of the two actors so far, as the list is not cleared between them.
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::SKIN), 2);
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Black(), Color::Black());
    body->SetVisible(false);

    // A whole skin shows its first renderer only.
    const auto piece = [](const std::string& model, const std::string& material) {
        // Describes a child made from a model, with one material put on the renderer of its object
        // "Mesh".
        return nlohmann::json{
            {"from", model + ".gltf"},
            {"changes", {{"Mesh", {{"components", {{{"class", "SkinnedMeshRenderer"}, {"materials", {material}}}}}}}}}};
    };
    // Both children name their renderer "Mesh", so this one entry gives the bones for either.
    const nlohmann::json bones = {{"RenderName", "Mesh"}, {"BoneList", {"Bip001"}}};
    const nlohmann::json pair = {{"name", "Pair"},
                                 {"components", {{{"class", "UEModelSkinConfig"}, {"BoneNameList", {bones}}}}},
                                 {"children", {piece("Whole", "White.mat"), piece("Hair", "Blue.mat")}}};
    AddContent("Model/Hero/Pair.template", pair.dump());
    const Ref<UEActorEntity> pairActor = LoadActor(AddModel("Pair", skins({{"All", hero("Pair")}})), {0, 0, 1});
    // The second renderer would show blue at the hair's height. White there means that it was left
    // out.
    ExpectFigure(Color::White(), Color::White(), Color::White(), Color::White());
    EXPECT_EQ(log.Errors(), "");
    pairActor->SetVisible(false);

    // A piece of two renderers shows both, and a slot without a material keeps its place.
    const nlohmann::json headBones = {{"RenderName", "Mesh"}, {"BoneList", {"Bip001 Head"}}};
    const nlohmann::json headAndHair = {
        {"name", "HeadAndHair"},
        {"components", {{{"class", "UEModelSkinConfig"}, {"BoneNameList", {headBones}}}}},
        {"children", {piece("Head", "Green.mat"), piece("Hair", "Blue.mat")}}};
    AddContent("Model/Hero/HeadAndHair.template", headAndHair.dump());
    nlohmann::json torso = nlohmann::json::parse(Hero::Content().at("Model/Hero/Body.template"));
    // The body has two slots, the torso first and then the legs, and only the first gets a
    // material. The legs draw nothing but still count: without their place, Red, Green and Blue
    // would fall on torso, legs and head instead of torso, head and hair.
    torso["changes"]["Mesh"]["components"][0]["materials"] = {"Red.mat"};
    AddContent("Model/Hero/Torso.template", torso.dump());
    LoadActor(AddModel("TwoRenderers", skins({{"Body", hero("Torso")}, {"Head", hero("HeadAndHair")}})), {0, 0, 1});
    ExpectFigure(Color::Black(), Color::Red(), Color::Green(), Color::Blue());
}

// The renderer is left out from the merge until a frame has run. The second argument of
// GetActiveRenderer asks for it all the same, so callers that need it within that frame must pass
// true.
TEST_F(AssemblyTest, TheSkeletonsRendererIsLeftOutWhileCombiningUnlessTheCallerAsksForIt) {
    const Ref<UEActorEntity> actor = LoadActor();
    const Handle<Renderer> skeleton = actor->GameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_TRUE(skeleton);
    const auto listed = [&](bool incombine) { return actor->GetActiveRenderer(false, incombine).Contains(skeleton); };
    EXPECT_TRUE(listed(false));

    actor->Model()->CombineSkins(SkinModelType::Body);
    EXPECT_FALSE(listed(false));
    EXPECT_TRUE(listed(true));
    RunFrames(1);
    EXPECT_TRUE(listed(false));
}

// Runs a load into each stage that can fail, and each twice. A failure must not stay behind for
// its path: the second request has to go through the same steps and report again.
TEST_F(AssemblyTest, AFailureIsReportedOnceAndThePathCanBeRequestedAgain) {
    // Gives the bytes of the hero's file after one change, so that each case below differs from a
    // working model in a single point.
    const auto changed = [](auto change) {
        ModelFile file = Hero::File();
        change(file);
        return file.Bytes();
    };
    const std::string missing = Hero::Asset("Missing.template");
    using enum MODEL_LOAD_STATE;
    // Maps a file's name to its bytes and the state that the load must stop in. A version of 35 or
    // bytes cut after 300 stop at the model data; no skeleton, an unnamed one or one not found
    // stops at the skeleton; a bad skin or attachment path stops at the stage after it.
    const std::map<std::string, std::pair<std::string, MODEL_LOAD_STATE>> files = {
        {"TooNew", {changed([](ModelFile& file) { file.version = 35; }), LOADING_MODEL_DATA_ERROR}},
        {"Cut", {Hero::File().Bytes().substr(0, 300), LOADING_MODEL_DATA_ERROR}},
        {"NoSkeleton", {changed([](ModelFile& file) { file.skeletons.clear(); }), LOADING_SKELETON_ERROR}},
        {"UnnamedSkeleton", {changed([](ModelFile& file) { file.skeletons = {""}; }), LOADING_SKELETON_ERROR}},
        {"MissingSkeleton", {changed([&](ModelFile& file) { file.skeletons = {missing}; }), LOADING_SKELETON_ERROR}},
        {"MissingSkin",
         {changed([&](ModelFile& file) { file.skins[1].path = missing; }), LOADING_SKIN_ATTACH_ANIM_ERROR}},
        {"UnnamedSkin", {changed([](ModelFile& file) { file.skins[1].path = ""; }), LOADING_SKIN_ATTACH_ANIM_ERROR}},
        {"MissingWeapon",
         {changed([&](ModelFile& file) { file.attachments[0].path = missing; }), LOADING_SKIN_ATTACH_ANIM_ERROR}},
        {"MissingRider",
         {changed([](ModelFile& file) { file.attachments[0].path = Hero::Asset("No.mod.bytes"); }),
          LOADING_SKIN_ATTACH_ANIM_ERROR}},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        AddContent("Model/Hero/" + name + ".mod.bytes", file.first);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Emptied for each attempt, so that the count of 1 means one report for each request
            // and not one for the path.
            messages.Clear();
            const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::Asset(name + ".mod.bytes")));
            RunFrames(20);
            EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY, false), 1);
            EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY, true), 0);
            EXPECT_TRUE(actor->LoadingFailed());
            EXPECT_EQ(actor->Model()->LoadingState, file.second);
            // Gives the failed entity back to the pool before the next attempt, which may then get
            // the same one and must not be touched by its failure.
            Pool()->CacheEntity(actor);
        }
    }

    EXPECT_TRUE(log.Contains("onLoadModData error data is null: " + Hero::Asset("TooNew.mod.bytes")));
    EXPECT_TRUE(log.Contains("skin LoadModelPart error name:  entity: " + Hero::Asset("UnnamedSkin.mod.bytes") +
                             " gameobjname: "));
    // A model that had a skeleton names the object it leaves.
    const Ref<UEActorEntity> hero = LoadActor();
    // Read before the next load: the error has to name this object although the new file brings no
    // skeleton.
    const std::string objectName = hero->GameObject()->Name();
    hero->LoadModel(Hero::Asset("NoSkeleton.mod.bytes"));
    RunFrames(20);
    EXPECT_TRUE(log.Contains("SetSkeleton error mSkeleton == null pathname:" + Hero::Asset("NoSkeleton.mod.bytes") +
                             " objname: " + objectName));
    // A file not named as a model file comes as it lies, and the model reads it itself: one that does not read fails
    // the same way, and says so.
    AddContent("Data/Scrap.bytes", Hero::File().Bytes().substr(0, 300));
    hero->LoadModel("Assets&Resources&Data&Scrap.bytes");
    // Waits only until the state has moved on from the one that asking for the file sets, with 50
    // as the limit. The state and the log then tell how it ended.
    ASSERT_TRUE(RunUntil([&] { return hero->Model()->LoadingState != MODEL_LOAD_STATE::LOADING_MODEL_DATA; }, 50));
    EXPECT_EQ(hero->Model()->LoadingState, MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR);
    EXPECT_TRUE(log.Contains("onLoadModData LoadDataFromBytes error data is null: Assets&Resources&Data&Scrap.bytes"));

    // A file that cannot be read leaves no skip mask for the next.
    const Ref<UEActorEntity> newer =
        Pool()->LoadActorEntity(Request(AddModel("Newer", ModelFile{.version = 35, .skeletons = {missing}})));
    // Set while the file is still on its way. The file is then refused for its version of 35, and
    // a flag that stayed would leave the nodes out of whatever this model loads next.
    newer->AddModelSkipFlag(static_cast<int>(UEMODEL_TYPE::NODE));
    RunFrames(20);
    ASSERT_TRUE(newer->LoadingFailed());
    EXPECT_FALSE(newer->IsModelSkipFlag(static_cast<int>(UEMODEL_TYPE::NODE)));
}

TEST_F(AssemblyTest, TheFirstTransformOfANameIsFoundTheLastCentreCountsAndALoneHangPointIsAlwaysTheNearest) {
    // A skeleton with two bones of one name, at heights 1 and 3, and a hang point 1e20 away.
    // Squared, that distance is 1e40, beyond the largest float of about 3.4e38, so it becomes
    // infinite. A nearest search that takes only what is less than a start value would find
    // nothing, yet the single hang point must be returned.
    AddContent("Model/Hero/Twins.template",
               R"({"name": "Twins", "components": [{"class": "UEAnimationClipConfig"}], "children": [
        {"name": "Bip001", "position": [0, 1, 0], "children": [{"name": "Hit_BJ_Back", "position": [0, 0, -1e20]}]},
        {"name": "Bip001", "position": [0, 3, 0]}]})");
    ModelFile file;
    file.skeletons = {Hero::Asset("Twins.template")};
    // A skeleton alone waits for skins, but its transforms are found once it has arrived.
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(AddModel("Twins", file)));
    RunFrames(20);
    const Ref<UEEntityModel> model = actor->Model();
    ASSERT_TRUE(model->GetSkeletonTransform("Bip001"));
    // The lookup by name gives the first of the two, at height 1. The centre comes from the last,
    // at height 3, so the two calls must not be swapped for one another.
    EXPECT_THAT(model->GetSkeletonTransform("Bip001")->Position(), IsAt(0, 1, 0));
    EXPECT_THAT(model->GetCenterPos(), IsAt(0, 3, 0));
    EXPECT_TRUE(model->Skeleton()->ClipConf) << "the template's own clip configuration";
    EXPECT_FALSE(model->Skeleton()->CompObject()->ActiveSelf()) << "shown before it is whole";
    // Too far for its distance to be a number, and a hang point by a mark inside its name.
    EXPECT_EQ(model->GetNearestBJHangPoint({})->Name(), "Hit_BJ_Back");
}

// Goes through the calls that change a finished model. Their answers tell whether something new
// was set going, so a false often means that the wanted state was there already.
TEST_F(AssemblyTest, ScriptsChangeRemoveAndCopyTheLookOfAModel) {
    const Ref<UEActorEntity> actor = LoadActor();
    const Ref<UEEntityModel> model = actor->Model();
    // What the model wears already is not loaded again; a type without a piece has nothing to remove.
    EXPECT_FALSE(model->SetModelSkin(Hero::Asset("Hair.template"), SkinModelType::Hair));
    EXPECT_FALSE(model->EquipAttacher("RightHand", Hero::Asset("Sword.template"), "HH_RightHandWeapon", "CC_Weapon"));
    // Taking a piece off stops the material effects and empties the combined mesh until the next piece arrives.
    actor->Invincible(5);
    // Makes sure that the effect runs, so that its absence after the removal comes from the
    // removal.
    ASSERT_TRUE(actor->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::Invincible)));
    const Handle<SkinnedMeshRenderer> combined = model->Skeleton()->SkeletonRender;
    EXPECT_FALSE(combined->castShadows || combined->receiveShadows);
    EXPECT_TRUE(model->RemoveSkin(SkinModelType::Hair));
    EXPECT_FALSE(actor->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::Invincible)));
    // Mesh and bones are emptied together and at once, before any frame. The torso sampled below
    // is black for that reason, though the body is still worn.
    EXPECT_FALSE(combined->mesh);
    EXPECT_TRUE(combined->bones.empty());
    EXPECT_FALSE(model->SetModelSkin("", SkinModelType::Hair));
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1.25f), Shows(Color::Black()));
    // The new piece is what brings the figure back: its merge takes in the body and the head,
    // which were never removed.
    EXPECT_TRUE(model->SetModelSkin(Hero::Asset("LongHair.template"), SkinModelType::Hair));
    RunFrames(5);
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Magenta());

    // Refusals: a hung entity needs both points, a taken hanger takes no object, and a model without a default skin.
    EXPECT_FALSE(model->AddEntityAttacher("Rider", LoadActor(), "HH_Ride", ""));
    EXPECT_TRUE(log.Contains("Add attach error of attachname: Rider hhbind: HH_Ride ccbind: "));
    EXPECT_FALSE(model->AddObjectAttacher("RightHand", Hero::Asset("Axe.template"), "HH_RightHandWeapon", "CC_Weapon"));
    EXPECT_TRUE(log.Contains("Add attacher error, hanger name: RightHand conflict!"));
    // A model that has loaded nothing remembers no skin path, so there is nothing to put on.
    EXPECT_FALSE(New<UEEntityModel>()->SetDefaultSkin(SkinModelType::Body));
    EXPECT_TRUE(log.Contains("SetDefaultSkin error skinpath is null of skin : "));
    // The hanger it names is taken, so the refusal comes from the entry not being marked as
    // changed.
    const auto stale = New<ElementEffectInfo>();
    stale->HangerName = "RightHand";
    EXPECT_FALSE(model->ApplyElementInfo(*stale)) << "not dirty";

    model->ChangeAttacherHangPoint("RightHand", "HH_LeftHandWeapon", "HH_Tip", ATTACH_FOLLOW_TYPE::NONE);
    EXPECT_EQ(model->GetAttachImplementByHangerName("RightHand")->ChildHangPoint, "HH_Tip");

    // The file's own attachments come off and back; putting them back answers true only when each loads anew.
    actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), 1, false, "HH_Tip", "", "", "", 0, 0, {}, 0, 0,
                                0, Color::Red(), {});
    // The sword has to have an entry first; the empty list after the removal then shows that the
    // entry went together with the sword.
    ASSERT_FALSE(actor->ElementInfoLst.empty());
    model->RemoveDefaultAttacher();
    EXPECT_FALSE(model->GetAttachImplementByHangerName("RightHand"));
    EXPECT_TRUE(actor->ElementInfoLst.empty()) << "the sword's look outlasted it";
    EXPECT_TRUE(model->SetDefaultAttacher());
    RunFrames(5);
    EXPECT_FALSE(model->SetDefaultAttacher()) << "the same again";
    ModelFile twoHands = Hero::File();
    twoHands.attachments.push_back({"LeftHand", Hero::Asset("Axe.template"), "HH_LeftHandWeapon"});
    const Ref<UEActorEntity> armed = LoadActor(AddModel("TwoHands", twoHands));
    // Leaves the right hand's attachment in place and frees the left. The right hand's is refused
    // first, which makes the answer false, but the left hand's is still put on after it.
    armed->Model()->RemoveAttacher("LeftHand");
    EXPECT_FALSE(armed->Model()->SetDefaultAttacher()) << "the right hand's was there already";
    EXPECT_TRUE(armed->Model()->GetAttachImplementByHangerName("LeftHand"));

    // A copy wears the other's pieces and attachments, and drops those the other lacks.
    const Ref<UEActorEntity> other = LoadActor();
    // Makes this actor differ from the model in both hands. Its hair is the short one from the
    // start, while the model wears the long one by now.
    other->Model()->RemoveAttacher("RightHand");
    other->Model()->EquipAttacher("LeftHand", Hero::Asset("Axe.template"), "HH_LeftHandWeapon", "CC_Weapon");
    other->Model()->SetModelSkin(Hero::Asset("Hair.template"), SkinModelType::Hair);
    RunFrames(5);
    // The attachment on a hanger that both have stays as it is, and is not loaded again.
    const Ref<UEActorEntity> twin = LoadActor();
    const Ref<UEModelAttachImplement> sword = twin->Model()->GetAttachImplementByHangerName("RightHand");
    ASSERT_TRUE(sword);
    twin->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), 1, false, "HH_Tip", "", "", "", 0, 0, {}, 0, 0,
                               0, Color::Red(), {});
    ASSERT_FALSE(twin->ElementInfoLst.empty());
    // Copying from an equal hero sets nothing going. The sword keeps its finished state and its
    // entry, where a removal and a new load would have lost both.
    EXPECT_FALSE(twin->Model()->CopyModel(LoadActor()->Model())) << "all the same";
    EXPECT_EQ(sword->State, MODEL_PART_LOAD_STATE::LOADING_SUCCED);
    EXPECT_FALSE(twin->ElementInfoLst.empty()) << "the sword was taken off";
    // The answer is true only when each piece was changed. It is false here although the hair is
    // replaced, so it cannot be used to tell whether anything changed.
    EXPECT_FALSE(model->CopyModel(other->Model())) << "the body and head were the same";
    for (const SkinModelType type : {SkinModelType::Body, SkinModelType::Head, SkinModelType::Hair})
        EXPECT_EQ(model->GetSkinImplementByType(type)->SkinPathName,
                  other->Model()->GetSkinImplementByType(type)->SkinPathName)
            << static_cast<int>(type);
    RunFrames(5);
    EXPECT_FALSE(model->GetAttachImplementByHangerName("RightHand"));
    EXPECT_TRUE(model->GetAttachImplementByHangerName("LeftHand"));
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());
    // The first part is taken for the skeleton and never dropped, also when a file without one puts an attachment
    // there.
    ModelFile unframed = Hero::File();
    // Without a skeleton the right hand's attachment becomes the first part, in the place where
    // the skeleton normally stands. The copy lacks both attachments but drops only the one on
    // "Back".
    unframed.skeletons.clear();
    unframed.skins.clear();
    unframed.attachments.push_back({"Back", Hero::Asset("Axe.template"), "HH_LeftHandWeapon"});
    const Ref<UEActorEntity> frameless = Pool()->LoadActorEntity(Request(AddModel("Unframed", unframed)));
    ASSERT_TRUE(
        RunUntil([&] { return frameless->Model()->GetAttachImplementByHangerName("RightHand") != nullptr; }, 200));
    frameless->Model()->CopyModel(other->Model());
    EXPECT_TRUE(frameless->Model()->GetAttachImplementByHangerName("RightHand"));
    EXPECT_FALSE(frameless->Model()->GetAttachImplementByHangerName("Back"));

    // Swing bones on the tail, gone down the whole chain when the entity goes back to the pool.
    model->AddSwingBone();
    const Handle<Transform> tail = actor->GetTransform("Bip001 Tail");
    const Handle<SwingBone> swing = tail->GetComponent<SwingBone>();
    ASSERT_TRUE(swing);
    // These are the values that AddSwingBone sets, on a new component and on one that is there
    // already.
    EXPECT_EQ(std::pair(swing->drag, swing->angelDrag), std::pair(30.0f, 5.0f));
    model->AddSwingBone();
    EXPECT_EQ(tail->GetSceneObject()->GetComponents<SwingBone>().Count(), 1) << "the one there is set again";
    RunFrames();
    const Handle<SceneObject> tip = actor->GetTransform("Bip001 Tail1")->GetSceneObject();
    // Puts a swing bone further down the chain by hand and makes its object inactive. The reset
    // must find it there too, so its search has to include inactive objects.
    tip->GetOrAddComponent<SwingBone>();
    tip->SetActive(false);
    model->OnReset();
    RunFrames();
    EXPECT_TRUE(tail->GetComponentsInChildren<SwingBone>(true).empty()) << "an inactive one stayed";
    tip->SetActive(true);
    // A reset after none were added takes away none, such as one that the skeleton brings along.
    tail->OwnObject().GetOrAddComponent<SwingBone>();
    // The reset before has already ended the model's own use of swing bones. This one therefore
    // leaves the component alone, which was added without AddSwingBone.
    model->OnReset();
    RunFrames();
    EXPECT_TRUE(tail->GetComponent<SwingBone>());
    // A tail named "Bone001" swings as well.
    std::string renamed = Hero::Content().at("Model/Hero/Skeleton.template");
    // Replaces the first match only, which is the tail itself. The bone below it, "Bip001 Tail1",
    // keeps its name.
    renamed.replace(renamed.find("Bip001 Tail"), std::string("Bip001 Tail").size(), "Bone001");
    AddContent("Model/Hero/Bone001.template", renamed);
    const Ref<UEActorEntity> tailed =
        LoadActor(AddModel("Bone001", {.skeletons = {Hero::Asset("Bone001.template")}, .nodes = {"Ground"}}));
    tailed->Model()->AddSwingBone();
    EXPECT_TRUE(tailed->GetTransform("Bone001")->GetComponent<SwingBone>());
    // The pool hides the combined renderer, and a new use shows it again.
    EXPECT_FALSE(combined->Enabled());
    // The resets above left the merged renderer switched off. Beginning a new use is what switches
    // it on again.
    model->OnBegin();
    EXPECT_TRUE(combined->Enabled());
}

// The sword's template takes the place of the skeleton, so the body's bones are not found in it.
// One such bone is enough to fail the whole entity, and the error names the bone.
TEST_F(AssemblyTest, OneBoneThatTheSkeletonLacksFailsTheEntity) {
    ModelFile file = Hero::File();
    file.skeletons = {Hero::Asset("Sword.template")};
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(AddModel("Boneless", file)));
    RunFrames(20);
    EXPECT_TRUE(actor->LoadingFailed());
    EXPECT_TRUE(log.Contains("bone not found in skeleton : Bip001 Spine entity: Assets/Resources/Model/Hero"));
}

// Only the path that was asked for last counts. Results of earlier requests must neither be
// applied nor reported as failures.
TEST_F(AssemblyTest, ANewLoadReplacesOneThatIsUnderWayOrDone) {
    ModelFile file = Hero::File();
    file.skins = {{"All", Hero::Asset("Whole.template")}};
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
    // Comes before any frame has run, so the hero's own file is still on its way. White at all
    // four points shows that nothing of it was applied.
    actor->LoadModel(AddModel("Whole", file));
    actor->Position({0, 0, 1});
    RunFrames(20);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY, false), 0);
    ExpectFigure(Color::White(), Color::White(), Color::White(), Color::White());

    // The count is compared after another load on the same actor: adding the handler at each load
    // would make it run several times for one message.
    const int handlers = actor->OnLoadResource.Count();
    actor->LoadModel(Hero::kModel);
    EXPECT_EQ(actor->OnLoadResource.Count(), handlers) << "the action bars' handler, chained once";
    // A callback for another path than the one asked for is not taken.
    actor->LoadModel(AddModel("Fresh", Hero::File()));
    // The bytes are those of a model that reads well, so only the path can be the reason for
    // ignoring them. The model goes on waiting for its own file.
    const std::string whole = file.Bytes();
    actor->Model()->OnLoadData(Hero::Asset("Whole.mod.bytes"), New<TextAsset>(Bytes(whole.begin(), whole.end())));
    EXPECT_EQ(actor->Model()->LoadingState, MODEL_LOAD_STATE::LOADING_MODEL_DATA);
    RunFrames(20);
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());
    EXPECT_TRUE(actor->HasDefaultSkinInModel());

    const Ref<UEEntityModel> model = actor->Model();
    // No data is refused before anything is touched: skeleton, data and finished state all stay.
    EXPECT_FALSE(model->SetModelData(nullptr));
    EXPECT_TRUE(model->Skeleton() && model->ModelData());
    EXPECT_EQ(model->LoadingState, MODEL_LOAD_STATE::LOADING_SUCCED);
    EXPECT_TRUE(model->IsResLoaded(UEMODEL_TYPE::SKIN));
    EXPECT_FALSE(model->IsResLoaded(UEMODEL_TYPE::NODE)) << "it has none";
}

// A flag set before the data arrives keeps that part from being loaded. One set on a finished
// model takes the part off at once and is not kept, so it reads as unset right afterwards.
TEST_F(AssemblyTest, SkipFlagsLeavePartsOutBeforeAndAfterTheLoad) {
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
    actor->AddModelSkipFlag(static_cast<int>(UEMODEL_TYPE::ANIMATION));
    actor->Position({0, 0, 1});
    RunFrames(20);
    EXPECT_FALSE(actor->Model()->ModelAnimation);

    actor->AddModelSkipFlag(static_cast<int>(UEMODEL_TYPE::ATTACH));
    EXPECT_FALSE(actor->IsModelSkipFlag(static_cast<int>(UEMODEL_TYPE::ATTACH)));
    ExpectFigure(Color::Cyan(), Color::Red(), Color::Green(), Color::Blue());
    // Yellow is the sword's colour. Counting over the whole picture also rules out a sword that
    // merely hangs elsewhere.
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::Yellow())), 0);
}

// The entity message is a success, but says that not everything is loaded. Code that needs a
// complete model must therefore check IsAllLoaded or IsLoaded and not just the lack of a failure.
TEST_F(AssemblyTest, ASkeletonAloneSucceedsAndALaterSkinCompletesIt) {
    const std::string path = AddModel("Bare", {.skeletons = Hero::File().skeletons});
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(path));
    RunFrames(20);
    ASSERT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);
    EXPECT_FALSE(messages[0].IsAllLoaded || actor->IsLoaded());
    // Nothing to merge leaves the renderer as it was.
    const Ref<UEEntityModel> model = actor->Model();
    model->CombineSkins(SkinModelType::Body);
    ASSERT_TRUE(model->Skeleton()->SkeletonRender);
    EXPECT_FALSE(model->Skeleton()->SkeletonRender->mesh);

    SetSkin(*actor, SkinModelType::Body, "Body.template");
    // The last message is the one that the new skin caused; only now does the entity count as
    // loaded.
    EXPECT_TRUE(messages.back().IsEntityLoadSuccess());
}

// Leaving the skins out still lets the entity finish, and the path of the first one is kept so
// that it can be put on later.
TEST_F(AssemblyTest, SkippedSkinsLeaveTheFirstOnesPathForAScriptToPutBack) {
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
    actor->AddModelSkipFlag(static_cast<int>(UEMODEL_TYPE::SKIN));
    actor->Position({0, 0, 1});
    // A skeleton alone: its entity never counts as loaded.
    const Ref<UEActorEntity> bare =
        Pool()->LoadActorEntity(Request(AddModel("Bare", {.skeletons = Hero::File().skeletons})));
    RunFrames(20);
    ASSERT_TRUE(actor->IsLoaded());
    EXPECT_EQ(actor->Model()->SkinPath, Hero::Asset("Body.template")) << "the first in record order";
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::Red())), 0);

    ScriptFixture lua;
    lua.Set("actor", actor);
    lua.Set("bare", bare);
    // The first actor has a path kept from its skipped skins and answers true. The other has no
    // skin in its file, answers false and logs the error checked next.
    ASSERT_TRUE(lua.Run("assert(actor:SetDefaultSkin() and not bare:SetDefaultSkin())"));
    EXPECT_THAT(log.Errors(),
                testing::HasSubstr("SetDefaultSkin error skinpath is null of skin : " + bare->PathName()));
    RunFrames(5);
    EXPECT_THAT(At(TestScreen::Draw(), 0, 1.25f), Shows(Color::Red())) << "the body, as a whole skin";
    EXPECT_FALSE(bare->HasDefaultSkinInModel());

    actor->LoadModel(bare->PathName());
    RunFrames(20);
    EXPECT_EQ(actor->Model()->SkinPath, "") << "forgotten with the parts";
}

TEST_F(AssemblyTest, ANodeFollowsWithoutTurningAndTheNameAnchorEasesAfterTheBody) {
    // Two bytes that do not make up a collision file. The model then has no collision data, but
    // the load itself must not fail for it.
    AddContent("Convex/Damaged.cov.bytes", "xy");
    // The model has no skins but a node and a collision file, which is enough for it to finish,
    // unlike a skeleton alone.
    const Ref<UEActorEntity> actor =
        LoadActor(AddModel("Plain", {.skeletons = Hero::File().skeletons,
                                     .nodes = {"Ground"},
                                     .convexes = {"Assets&Resources&Convex&Damaged.cov.bytes"}}));
    EXPECT_FALSE(actor->Model()->DynCovImplement->CollideData());
    EXPECT_FALSE(actor->LoadingFailed());

    // The entity is turned as well as moved. The node takes over the bone's place but goes on
    // facing (0, 0, 1).
    actor->Direction(Vector3::Right());
    actor->GetTransform("Bip001")->Position({1, 1, 0});
    RunFrames();
    EXPECT_THAT(actor->GetTransform("Ground")->Position(), IsAt(1, 1, 0));
    EXPECT_THAT(actor->GetTransform("Ground")->Forward(), IsAt(0, 0, 1));
    // The anchor does not jump to the body's x of 1: one frame takes it to 0.06, and after two
    // more seconds it is near 0.903.
    EXPECT_THAT(actor->GetTransform("NAME")->Position(), IsAt(0.06f, 2, 0));
    RunSeconds(2);
    EXPECT_NEAR(actor->GetTransform("NAME")->Position().x, 0.903f, 0.004f);

    // Hidden, the model moves neither; not asked to, it leaves the name alone.
    for (const bool hidden : {true, false}) {
        // Two rounds. Hidden, with the name asked for, neither moves and the node stays at 1.
        // Visible, with the name not asked for, the node follows the bone to -2 and the name stays
        // where it was.
        SCOPED_TRACE(hidden);
        actor->Model()->Visible = !hidden;
        actor->UpdateHeadName = hidden;
        const Vector3 name = actor->GetTransform("NAME")->Position();
        actor->GetTransform("Bip001")->Position({hidden ? 3.0f : -2.0f, 1, 0});
        RunSeconds(0.5);
        EXPECT_THAT(actor->GetTransform("NAME")->Position(), IsAt(name.x, name.y, name.z));
        EXPECT_NEAR(actor->GetTransform("Ground")->Position().x, hidden ? 1 : -2, 0.001f);
    }
    // A model that is not whole leaves the name alone too.
    actor->UpdateHeadName = true;
    // Set by hand to look like an unfinished load, and set back below, because the model is used
    // again further down.
    actor->Model()->LoadingState = MODEL_LOAD_STATE::LOADING_SKIN_ATTACH_ANIM;
    const Vector3 name = actor->GetTransform("NAME")->Position();
    actor->GetTransform("Bip001")->Position({3, 1, 0});
    RunSeconds(0.5);
    EXPECT_THAT(actor->GetTransform("NAME")->Position(), IsAt(name.x, name.y, name.z));
    actor->Model()->LoadingState = MODEL_LOAD_STATE::LOADING_SUCCED;

    // A node named like a bone is found by its name only where the skeleton has no such bone.
    const Ref<UEEntityModel> plain = actor->Model();
    // The skeleton has no bone "Ground", so the search goes on to the node.
    EXPECT_EQ(plain->GetSkeletonTransform("Ground"), plain->NodeImplement->NodeTrans);
    const Ref<UEActorEntity> clash =
        LoadActor(AddModel("Clash", {.skeletons = Hero::File().skeletons, .nodes = {"Bip001"}}));
    const Ref<UEEntityModel> model = clash->Model();
    ASSERT_TRUE(model->NodeImplement && model->NodeImplement->NodeTrans);
    // Here both the skeleton and the node answer to the name, and the bone must win; otherwise
    // callers would get the node in place of the model's main bone.
    EXPECT_NE(model->GetSkeletonTransform("Bip001"), model->NodeImplement->NodeTrans);
    EXPECT_EQ(model->GetSkeletonTransform("Bip001"), model->SpinTrans);

    // Loaded hidden, the model never ticks its node: the node hangs under the entity once the entity's object is there.
    const Ref<UEActorEntity> hidden = Pool()->LoadActorEntity(
        Request(AddModel("Unseen", {.skeletons = Hero::File().skeletons, .nodes = {"Ground"}})));
    // Hidden before it has loaded, so no tick can be what puts the node in its place.
    hidden->Visible(false);
    ASSERT_TRUE(RunUntil([&] { return hidden->IsLoaded(); }, 200));
    RunFrames();
    ASSERT_FALSE(hidden->Model()->Visible);
    EXPECT_EQ(hidden->Model()->NodeImplement->NodeTrans->Parent(), hidden->Transform());

    // The pool keeps the name anchor's mover, and what it took as the anchor's place: a reused hero eases it back.
    const Ref<UEActorEntity> hero = LoadActor();
    RunFrames();
    Pool()->CacheEntity(hero);
    // Moved by hand while the hero lies in the pool. After the reuse, the mover it kept brings the
    // anchor from 0.5 back towards the body at 0, to below 0.11 within two seconds.
    hero->GetTransform("NAME")->Position({0.5f, 2, 0});
    ASSERT_EQ(LoadActor(), hero);
    RunSeconds(2);
    EXPECT_LT(hero->GetTransform("NAME")->Position().x, 0.11f);

    // A destroyed model gives its mover back, with the place it last gave the anchor; a new mover has none.
    const Vector3 anchor = hero->GetTransform("NAME")->Position();
    // The loop below takes a place of zero as the sign of a new mover, so the place looked for
    // must not be zero.
    ASSERT_NE(anchor, Vector3::Zero());
    hero->Model()->OnDestroy();
    bool given = false;
    // Takes movers through another model until one holds the anchor's last place. A place of zero
    // means that the returned ones are used up, and the limit of 1000 ends the loop in any case.
    for (int taken = 0; taken < 1000 && !given; ++taken) {
        const Vector3 place = plain->GetTransformMove()->CurPos;
        if (place == Vector3::Zero())
            break;
        given = place == anchor;
    }
    EXPECT_TRUE(given);
}

// Each case puts one file that exists but cannot serve as a skin in place of the hero's body. The
// entity must fail, and the log must name the reason where there is one to name.
TEST_F(AssemblyTest, ASkinFileThatCannotBeBoundFailsItsEntityAndSaysWhy) {
    const ContentFiles hero = Hero::Content();
    const std::string bodyText = hero.at("Model/Hero/Body.template");
    nlohmann::json unconfigured = nlohmann::json::parse(bodyText);
    unconfigured.erase("components");
    AddContent("Model/Hero/Unconfigured.template", unconfigured.dump());
    nlohmann::json misnamed = nlohmann::json::parse(bodyText);
    misnamed["name"] = "Misnamed";
    // Differs from the renderer's name "Mesh" only in its first letter. Names are compared with
    // case, so no bones are found for the renderer.
    misnamed["components"][0]["BoneNameList"][0]["RenderName"] = "mesh";
    AddContent("Model/Hero/Misnamed.template", misnamed.dump());
    // Ahead of the mesh, a renderer that has none.
    nlohmann::json meshless = nlohmann::json::parse(bodyText);
    meshless["name"] = "Meshless";
    // Sits on the template's root, whose name is therefore also given a bone entry below. Without
    // that entry the piece would fail for its bones before the mesh mattered.
    meshless["components"].push_back({{"class", "SkinnedMeshRenderer"}});
    meshless["components"][0]["BoneNameList"].push_back(
        {{"RenderName", "Meshless"}, {"BoneList", nlohmann::json::array()}});
    AddContent("Model/Hero/Meshless.template", meshless.dump());

    const std::string folder = " entity: Assets/Resources/Model/Hero";
    // Each file comes with the text that the log must contain; an empty text means that no message
    // is asked for. The axe is a template without a skin, and "Red.mat" is found but is a
    // material, not an object.
    for (const auto& [file, says] :
         {std::pair<std::string, std::string>("Axe.template", "skin not found: Axe" + folder),
          {"Unconfigured.template",
           "BuildSkinBoneList get  UEModelSkinConfig error! path : Assets/Resources/Model/Hero"},
          {"Misnamed.template", "bone not match to skin boneconfig is null in skin: Misnamed"},
          {"Meshless.template", ""}, // which fails without a word of its own
          {"Red.mat", "Load skin error : " + Hero::Asset("Red.mat") + folder}}) {
        SCOPED_TRACE(file);
        ModelFile model = Hero::File();
        model.skins[0].path = Hero::Asset(file);
        // The first four letters are enough to keep the model names apart: "Axe.", "Unco", "Misn",
        // "Mesh" and "Red.".
        const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(AddModel(file.substr(0, 4), model)));
        EXPECT_TRUE(RunUntil([&] { return actor->LoadingFailed(); }, 200));
        EXPECT_TRUE(says.empty() || log.Contains(says));
        if (file == "Meshless.template") {
            const Ref<UEModelSkinImplement> body = actor->Model()->GetSkinImplementByType(SkinModelType::Body);
            ASSERT_TRUE(body);
            // The renderer without a mesh comes first. A count above zero means that its failure
            // did not stop the loop before the real one was handed over.
            EXPECT_GT(body->SkinCombineData()->GetInstancesCount(), 0)
                << "the renderer after the one that failed is handed over all the same";
        }
    }
}

} // namespace
