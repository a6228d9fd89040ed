// One frame of the board at 12 x 12 under the real shaders: the pick pass of
// the game grid, the diamonds and the octagons with the one-pixel read-back,
// then the visible pass with the two stain highlights and the borders, ended
// by glFinish so the GPU (Mesa's software rasteriser in CI) is timed too.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "render/draw.h"
#include "render/pick.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "tests/render/gl_test_context.h"
#include "tests/render/test_board.h"

namespace {

void BoardFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int side = static_cast<int>(state.range(2));
    load_game_programs(width, height);
    clear_pick_tables();
    select_allocator grids, shapes;
    init_select_allocator(grids, 1, 100);
    init_select_allocator(shapes, 1101, 2100);
    test_board board;
    board.build(grids, shapes, side, side);
    uint32_t goldgrain = 0;
    load_texture(goldgrain, "textures/goldgrain.jpg", GL_RGB, GL_NEAREST, GL_NEAREST, 0);
    board.grid.texture = board.diamond.texture = board.octagon.texture = goldgrain;
    pick_target target;
    create_pick_target(target, static_cast<float>(width), static_cast<float>(height));
    screen_target screen;
    create_screen_target(screen, width, height);

    gridinitiate* hoverGrid = nullptr;
    object* hoverObject = nullptr;
    int32_t hoverIndex = 0;
    for (auto _ : state) {
        begin_pick_pass(target);
        draw_grid_background(board.grid, kDrawPickAll, 0, 0, 0, 0, 0);
        draw_object(board.diamond, kDrawPickAll, 0, 0, 0, 0, 0);
        draw_object(board.octagon, kDrawPickAll, 0, 0, 0, 0, 0);
        end_pick_pass();
        read_pick(target, width / 2.0f, height / 2.0f, hoverGrid, hoverObject, hoverIndex);

        bind_screen_target(screen);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_grid_background(board.grid, kDrawAll, 0, 0, 0, 0, 0);
        draw_object(board.diamond, kDrawAll, 0, 0, 0, 0, 0);
        draw_object(board.octagon, kDrawAll, 0, 0, 0, 0, 0);
        set_stain_colour(1.0f, 0.8f, 0.4f, 1.0f);
        draw_object(board.diamond, kDrawStainRange, 0, 5, 0, 1, 1, 0, 5, 0, 1, 2);
        set_stain_colour(1.0f, 1.0f, 1.0f, 1.0f);
        draw_object(board.octagon, kDrawStainRange, 0, hoverIndex, 0, 1, 1, 0, hoverIndex, 0, 1, 2);
        draw_objectborder(board.diamond, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
        draw_objectborder(board.octagon, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
        glFinish();
    }
    benchmark::DoNotOptimize(hoverObject);
    destroy_screen_target(screen);
}
BENCHMARK(BoardFrame)
    ->Args({1280, 720, 12})
    ->Args({1920, 1080, 12})
    ->Args({1280, 720, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The shaders and textures are read relative to the working directory.
    if (chdir(VANTILE_DATA_DIR) != 0) return 1;
    const std::string problem = gl_context_problem();
    if (!problem.empty()) {
        std::printf("render_bench skipped: no OpenGL 3.3 context (%s)\n", problem.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
