/*
 * Checks material properties, the sharing and copying of materials between renderers, and the
 * parts of a primitive object. A renderer starts out on a material that others may hold too;
 * asking for its own one swaps a copy into its slot, and later calls return that copy. The tests
 * compare pointers to see who shares what, then change a colour to see that the change stays with
 * its owner.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

class MaterialTest : public Testing::EngineFixture {};

TEST_F(MaterialTest, PropertiesReadBackAndColoursShareTheVectorSlot) {
    Material m("Custom/Highlight");
    EXPECT_FALSE(m.HasProperty("_HighlightColor"));
    m.SetColor("_HighlightColor", {0, 1, 0, 1});
    m.SetFloat("_AmbientHighlight", 0.5f);
    m.SetVector("_Color", {1, 1, 1, 1});  // written as a vector, read as a colour
    m.SetMainTextureOffset({0.25f, 0});
    EXPECT_EQ(m.GetColor("_HighlightColor"), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_AmbientHighlight"), 0.5f);
    EXPECT_EQ(m.GetMainColor(), ColorWhite);
    EXPECT_EQ(m.MainTextureOffset(), glm::vec2(0.25f, 0));
    // Setting the offset alone leaves the scale at one; a scale of zero would shrink the whole
    // texture to a single point.
    EXPECT_EQ(m.MainTextureScale(), glm::vec2(1, 1));
    EXPECT_EQ(m.MainTexture(), nullptr);
    EXPECT_TRUE(m.HasProperty("_HighlightColor"));
    // A property that was never set reads as zero instead of failing.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);

    // Properties listed at registration count as present on a new material of that shader, before
    // a value is set.
    Shader::Register("Custom/Terrain", {"_HeightMap"});
    EXPECT_TRUE(Material("Custom/Terrain").HasProperty("_HeightMap"));
}

TEST_F(MaterialTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetColor("_Color", ColorWhite);
    auto* a = Make("A").AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.SetSharedMaterial(shared); });
    auto* b = Make("B").AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.SetSharedMaterial(shared); });

    auto own = a->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own);  // copied once only
    // The copy has replaced the shared material in the slot, so even SharedMaterial() returns it
    // from now on.
    EXPECT_EQ(a->SharedMaterial(), own);
    own->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetMainColor(), ColorWhite);
    EXPECT_EQ(b->SharedMaterial()->GetMainColor(), ColorWhite);

    // Every slot gets its own copy; an empty renderer has none to give.
    b->SetSharedMaterials({shared, shared});
    const auto mats = b->GetMaterials();
    ASSERT_EQ(mats.size(), 2u);
    // Both slots held the same material, yet each gets a separate copy, so changing one slot
    // leaves the other as it is.
    EXPECT_NE(mats[0], mats[1]);
    EXPECT_EQ(Make("C").AddComponent<MeshRenderer>()->GetMaterial(), nullptr);
}

TEST_F(MaterialTest, PrimitiveObjectsCarryAFilterAndRenderer) {
    GameObject& cube = CreatePrimitive(PrimitiveType::Cube);
    auto* filter = cube.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    auto* renderer = cube.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    cube.GetTransform().SetPosition({10, 0, 0});
    const Bounds b = renderer->GetBounds();
    // The bounds are in world space: a unit cube centred on the origin, moved 10 along x with its
    // object.
    EXPECT_EQ(b.center, glm::vec3(10, 0, 0));
    EXPECT_EQ(b.Size(), glm::vec3(1, 1, 1));
    auto own = filter->GetMesh();
    EXPECT_NE(own, nullptr);
    // A second call has to return the same mesh, or edits made through the first pointer would be
    // lost.
    EXPECT_EQ(filter->GetMesh(), own);
}

}  // namespace
}  // namespace Rv
