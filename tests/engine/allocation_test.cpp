// The long jobs keep all their state in the game record: nothing is
// allocated while a search runs. The learning solver is the exception: it
// grows its clause database as it learns, and is reached only where
// propagation stalls, which this board never does.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"

#include <cstdlib>
#include <new>

namespace {
bool countingAllocations = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Not inlined: once the compiler sees free() right after a new-expression it
// takes the pair for a mismatched allocation and warns.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The array and nothrow forms too, so every allocation and its release
// meet in malloc and free (the learning solver uses all of them).
void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using AllocationTest = EngineTest;

TEST_F(AllocationTest, LongJobsAllocateNothing) {
    game.width = 5;
    game.height = 5;
    game.numCount = 6;
    countingAllocations = true;
    allocations = 0;
    generateFormat(game, gameWorkspace());
    reducePuzzle(game, gameWorkspace());
    wipeGrids();
    solveQuestion(game, gameWorkspace());
    countingAllocations = false;
    EXPECT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
