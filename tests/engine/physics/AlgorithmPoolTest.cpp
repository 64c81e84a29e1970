// The collision algorithms the world makes itself must fit the elements of Bullet's algorithm
// pool, which does not check sizes in release builds: a bigger one would overwrite its neighbour.

#include <LinearMath/btPoolAllocator.h>
#include <gtest/gtest.h>

#include "engine/physics/detail/PairMemory.h"
#include "engine/physics/detail/WorldState.h"

namespace
{

using Engine::detail::CapsulePolytopeAlgorithm;
using Engine::detail::PairMemory;
using Engine::detail::WorldState;

struct SizeCase
{
    const char* name;
    std::size_t size;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlgorithmPoolTest : public ::testing::TestWithParam<SizeCase>
{
};

} // namespace

TEST_P(AlgorithmPoolTest, OurAlgorithmFitsAPoolElement)
{
    WorldState state(btVector3(0, -9.81f, 0));
    btPoolAllocator& pool = *state.configuration.getCollisionAlgorithmPool();
    EXPECT_GE(static_cast<std::size_t>(pool.getElementSize()), GetParam().size);
    void* memory = state.dispatcher.allocateCollisionAlgorithm(static_cast<int>(GetParam().size));
    EXPECT_TRUE(pool.validPtr(memory)) << "served from the pool";
    state.dispatcher.freeCollisionAlgorithm(memory);
}

INSTANTIATE_TEST_SUITE_P(Algorithms, AlgorithmPoolTest,
                         ::testing::Values(SizeCase{"pair_memory", sizeof(PairMemory)},
                                           SizeCase{"capsule_polytope", sizeof(CapsulePolytopeAlgorithm)}),
                         [](const ::testing::TestParamInfo<SizeCase>& info)
                         { return std::string(info.param.name); });

// Anything bigger than an element is served from the heap instead of overrunning the pool.
TEST(AlgorithmPoolOverflowTest, OversizedRequestComesFromTheHeap)
{
    WorldState state(btVector3(0, -9.81f, 0));
    btPoolAllocator& pool = *state.configuration.getCollisionAlgorithmPool();
    void* memory = state.dispatcher.allocateCollisionAlgorithm(pool.getElementSize() + 64);
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(pool.validPtr(memory));
    state.dispatcher.freeCollisionAlgorithm(memory);
}
