// The first-draw primer picks each hidden drawable once, never one on show, and the line pass once
// with the first hidden meshes; the scene is looked at again only after its structure changes.
#include "engine/graphics/first_draw_primer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Fills small worlds with shown and hidden renderers and checks what the primer asks to have drawn
// ahead of time. Collect looks over a world and answers with a list of meshes and a flag for the
// line pass. The primer remembers between calls what it has handed out or seen on show, so each
// expectation depends on the calls before it, and Primed gives a different answer when repeated.
// The world belongs to the engine, so the engine is declared first.
class FirstDrawPrimerTest : public ::testing::Test {
 protected:
  MeshRenderer* AddMesh(const char* name, uint32_t mesh, uint32_t material, bool shown) {
    GameObject* object = world_.CreateObject(name);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = {mesh, 1};
    renderer->material = {material, 1};
    object->SetActive(shown);
    return renderer;
  }
  std::vector<const MeshRenderer*> Primed() { return primer_.Collect(world_).meshes; }

  Engine engine_;
  World& world_ = engine_.world();
  FirstDrawPrimer primer_;
};

TEST_F(FirstDrawPrimerTest, PrimesEachHiddenPairingOnceAndNoneOnShow) {
  AddMesh("lane", 1, 1, true);
  MeshRenderer* ring = AddMesh("ring", 2, 2, false);
  AddMesh("ring copy", 2, 2, false);  // the same mesh and material: one draw primes both
  MeshRenderer* arrow = AddMesh("arrow", 3, 2, false);
  arrow->receiveShadows = false;
  AddMesh("no mesh yet", 0, 2, false);

  // Of the five, lane is on show, ring copy repeats ring's pairing and the last has no mesh, which
  // leaves two, in the order they were added.
  EXPECT_EQ(Primed(), (std::vector<const MeshRenderer*>{ring, arrow}));
  EXPECT_TRUE(Primed().empty()) << "nothing changed since the last look";

  // A new object changes the structure and forces another look, so this empty answer comes from
  // what the primer remembers, not from a skipped look.
  world_.CreateObject("unrelated");
  EXPECT_TRUE(Primed().empty()) << "what was primed stays primed";
  MeshRenderer* shadowed_arrow = AddMesh("arrow on the floor", 3, 2, false);
  EXPECT_EQ(Primed(), (std::vector<const MeshRenderer*>{shadowed_arrow}))
      << "receiving shadows takes another program";
  // The ring was primed while hidden, and the second lane shares the pairing of the lane seen on
  // show at the first look.
  ring->gameObject().SetActive(true);
  AddMesh("second lane", 1, 1, false);
  EXPECT_TRUE(Primed().empty()) << "a pairing already drawn on show needs no priming";
}

TEST(FirstDrawPrimer, PrimesTheLinePassOnceUnlessALineIsOnShow) {
  struct Case {
    const char* name;
    bool hidden_mesh;
    bool line;
    bool line_shown;
    bool primes_line;
  };
  // In the last row the hidden mesh would call for the line pass, but the line on show has it
  // drawn anyway.
  const Case cases[] = {
      {"nothing hidden, no line", false, false, false, false},
      {"a hidden mesh, no line yet", true, false, false, true},
      {"a hidden line", false, true, false, true},
      {"a line on show", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    World& world = engine.world();
    if (c.hidden_mesh) {
      GameObject* object = world.CreateObject("aid");
      object->AddComponent<MeshRenderer>()->mesh = {1, 1};
      object->SetActive(false);
    }
    if (c.line) {
      GameObject* object = world.CreateObject("line");
      auto* line = object->AddComponent<LineRenderer>();
      if (c.line_shown) line->SetPositions({Vec3(0.0f), Vec3(1.0f)});
      object->SetActive(c.line_shown);
    }
    // Made anew for each case, since a primer keeps what it has seen.
    FirstDrawPrimer primer;
    EXPECT_EQ(primer.Collect(world).line, c.primes_line);
    world.CreateObject("later");
    EXPECT_FALSE(primer.Collect(world).line) << "the line pass is primed or seen once";
  }
}

}  // namespace
}  // namespace lb
