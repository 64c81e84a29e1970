// Bullet's small blocks come back from the physics layer's pool: once a world has reached its
// largest size, adding, removing and moving objects asks the heap behind the pool for nothing.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/physics/BulletMemory.h"
#include "support/CaseName.h"

namespace
{

using namespace PhysicsTest;

std::atomic<int> heapCalls{0};

void* CountedAllocate(std::size_t size)
{
    heapCalls.fetch_add(1);
    return std::malloc(size);
}

// The pool also frees blocks it took from malloc before this heap was set, so this must be free.
void CountedRelease(void* memory)
{
    std::free(memory);
}

// A scene that churns Bullet's broadphase: what it changes before each step.
struct ChurnCase
{
    const char* name;
    void (*step)(PhysicsWorld& world, std::vector<ColliderId>& tiles, BodyId car, int frame);
};

constexpr int ROW = 12;      // tiles in the row the car drives over
constexpr int WARM_UP = 200; // steps before counting: every tree and list at its largest
constexpr int COUNTED = 400; // steps counted
constexpr int GAP_EVERY = 3; // a tile leaves or comes back every this many steps

glm::vec3 TileCentre(int i)
{
    return {static_cast<float>(i) * TILE_PITCH, 0.0f, 0.0f};
}

// Tiles that fall away leave the world and come back switched off and on, as the arena does it.
void TilesLeaveAndReturn(PhysicsWorld& world, std::vector<ColliderId>& tiles, BodyId, int frame)
{
    if (frame % GAP_EVERY != 0)
    {
        return;
    }
    const int i = (frame / GAP_EVERY) % ROW;
    world.SetColliderEnabled(tiles[i], (frame / (GAP_EVERY * ROW)) % 2 == 1);
}

void TilesSinkUnderACar(PhysicsWorld& world, std::vector<ColliderId>& tiles, BodyId car, int frame)
{
    const int i = (frame / GAP_EVERY) % ROW;
    const float depth = 0.02f * static_cast<float>(frame % 50);
    world.SetColliderPose(tiles[i], TileCentre(i) - glm::vec3(0, depth, 0), TileTurn());
    const float x = static_cast<float>(frame % (ROW * 20)) * TILE_PITCH / 20.0f;
    world.SetBodyPose(car, {x, 1.2f, 0.0f}, glm::quat(1, 0, 0, 0));
}

class BulletPoolTest : public ::testing::TestWithParam<ChurnCase>
{
};

} // namespace

TEST_P(BulletPoolTest, ChurnAsksTheHeapForNothingOnceWarm)
{
    Engine::SetBulletHeap({&CountedAllocate, &CountedRelease});
    PhysicsWorld world;
    // A block too big for the pool shows that Bullet's allocations reach the counted heap at all.
    heapCalls = 0;
    btAlignedFree(btAlignedAlloc(100000, 16));
    ASSERT_EQ(heapCalls.load(), 1);
    std::vector<ColliderId> tiles;
    for (int i = 0; i < ROW; ++i)
    {
        tiles.push_back(AddTile(world, TileCentre(i)));
    }
    const BodyId car = AddBody(world, {0.0f, 1.2f, 0.0f}, BodyType::Kinematic);
    Attach(world, car, ShapeDesc::Capsule(0.4f, 1.0f, 2), true);
    for (int frame = 0; frame < WARM_UP; ++frame)
    {
        GetParam().step(world, tiles, car, frame);
        world.Step(DT);
    }
    heapCalls = 0;
    for (int frame = WARM_UP; frame < WARM_UP + COUNTED; ++frame)
    {
        GetParam().step(world, tiles, car, frame);
        world.Step(DT);
    }
    EXPECT_EQ(heapCalls.load(), 0);
    Engine::SetBulletHeap({});
}

INSTANTIATE_TEST_SUITE_P(Churn, BulletPoolTest,
                         ::testing::Values(ChurnCase{"tiles leave and return", &TilesLeaveAndReturn},
                                           ChurnCase{"tiles sink under a car", &TilesSinkUnderACar}),
                         TestSupport::CaseName{});

// Blocks of every size and alignment Bullet asks for come back usable and aligned, pooled or not.
TEST(BulletPoolBlocksTest, EverySizeAndAlignmentIsServed)
{
    Engine::UseBulletPool();
    std::vector<void*> blocks;
    for (const int alignment : {1, 4, 16, 64})
    {
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{48}, std::size_t{1024},
                                       std::size_t{1025}, std::size_t{100000}})
        {
            void* block = btAlignedAlloc(size, alignment);
            ASSERT_NE(block, nullptr) << size << " bytes aligned to " << alignment;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(alignment), 0u);
            std::memset(block, 0xab, size);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
    {
        btAlignedFree(block);
    }
}

namespace
{
// A heap that hands out each block below the one before, as a heap may when it reuses a gap.
alignas(16) char downwardHeap[4 << 20];
std::size_t downwardTop = sizeof downwardHeap;

void* AllocateDownward(std::size_t size)
{
    const std::size_t bytes = (size + 15) / 16 * 16;
    if (bytes > downwardTop)
    {
        return nullptr;
    }
    downwardTop -= bytes;
    return downwardHeap + downwardTop;
}

void ReleaseDownward(void*) {}
} // namespace

// Bullet's tree compares its nodes' addresses when it rebalances, so a match only plays out the same
// from build to build if blocks taken later lie higher, wherever the heap puts what it hands out.
TEST(BulletPoolBlocksTest, BlocksTakenLaterLieHigherWhateverTheHeapDoes)
{
    Engine::UseBulletPool();
    Engine::SetBulletHeap({&AllocateDownward, &ReleaseDownward});
    constexpr std::size_t SIZE = 1000; // a size Bullet itself never asks for
    constexpr int BATCH = 200;         // three chunks' worth of blocks of that size
    std::vector<void*> blocks;
    for (int i = 0; i < 2 * BATCH; ++i)
    {
        blocks.push_back(btAlignedAlloc(SIZE, 16));
    }
    for (int i = 1; i < 2 * BATCH; ++i)
    {
        EXPECT_GT(reinterpret_cast<std::uintptr_t>(blocks[i]),
                  reinterpret_cast<std::uintptr_t>(blocks[i - 1]))
            << "block " << i;
    }
    for (void* block : blocks)
    {
        btAlignedFree(block);
    }
    Engine::SetBulletHeap({});
}
