// The control map of the soak (control_map.h).
#include "tests/soak/control_map.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "game/game.h"
#include "render/grid.h"
#include "render/shader.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

// Hidden window kept between calls. It stays null until the first successful open, and again after
// closeControlMap.
GLFWwindow* mirror = nullptr;

// When the window is already open, this returns at once, so later calls reuse the same context and
// scene. Only the first call's size sets the window itself; later sizes reach the layout through
// windowWidth and windowHeight. The context must be current and GLEW initialised before any shader
// loads.
bool openMirror(int width, int height, std::string& problem) {
    if (mirror) return true;
    if (!glfwInit()) {
        problem = "no display for the control map";
        return false;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    mirror = glfwCreateWindow(width, height, "control map", nullptr, nullptr);
    if (!mirror) {
        problem = "no OpenGL 3.3 context for the control map";
        return false;
    }
    glfwMakeContextCurrent(mirror);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        problem = "glewInit failed for the control map";
        return false;
    }
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
    fontProgram =
        load_shader_program("shaders/font_2v2t_4c_1a_.vert", "shaders/font_2v2t_4c_1a_.frag").id;
    create_text_quad_buffer();
    gridProgram = load_shader_program("shaders/grid.vert", "shaders/grid.frag").id;
    borderProgram = load_shader_program("shaders/border.vert", "shaders/border.frag").id;
    prepareGame(*currentGame);
    resetScene();
    buildLogoGrids();
    buildScene();
    return true;
}

}  // namespace

// Sets the window size and marks the layout dirty, so layOutScene recomputes positions for this
// size, not the previous one.
std::vector<ControlPoint> mapControls(int width, int height, std::string& problem) {
    std::vector<ControlPoint> points;
    if (!openMirror(width, height, problem)) return points;
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
    ui.layoutDirty = 1;
    layOutScene();
    for (object* obj : sceneObjects) {
        if (!obj->grid || !obj->vertices || obj->vertex_count == 0) continue;
        if (obj == &vtname || obj == &helpdia || obj == &helpoct) continue;  // pictures only
        // Bounding box of the object's vertices. Its centre, added to each cell's column and row,
        // gives the element's centre in lattice units. For example, vertices spanning 0 to 1 with
        // cell column 3 give 3.5.
        float x0 = obj->vertices[0].x, x1 = x0, y0 = obj->vertices[0].y, y1 = y0;
        for (uint32_t i = 1; i < obj->vertex_count; ++i) {
            x0 = std::min(x0, obj->vertices[i].x), x1 = std::max(x1, obj->vertices[i].x);
            y0 = std::min(y0, obj->vertices[i].y), y1 = std::max(y1, obj->vertices[i].y);
        }
        const int count = static_cast<int>(obj->instance_cells.size());
        for (int e = 0; e < count; ++e) {
            const lattice_cell& cell = obj->instance_cells[e];
            const pixel_point p = lattice_to_pixel(*obj->grid, cell.column + (x0 + x1) / 2.0,
                                                   cell.row + (y0 + y1) / 2.0);
            // Elements that fall outside the window are left out.
            if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height) continue;
            ControlPoint point;
            point.x = p.x;
            // The point counts rows from the top, while the pixel y from lattice_to_pixel is
            // flipped against the height: y 0 becomes height - 1.
            point.y = height - 1 - p.y;
            point.control = obj;
            point.element = e;
            point.closesGame = obj == &pillarincdec && e == 13;
            points.push_back(point);
        }
    }
    // The problem is set only when nothing at all was found.
    if (points.empty()) problem = "the control map found no controls";
    return points;
}

// Terminates GLFW along with the window, so the next mapControls starts again from glfwInit.
void closeControlMap() {
    if (!mirror) return;
    glfwDestroyWindow(mirror);
    mirror = nullptr;
    glfwTerminate();
}

// Linear search that returns the first match. The pointer stays valid only while the map is
// unchanged.
const ControlPoint* findControl(const std::vector<ControlPoint>& map, const object& control,
                                int element) {
    for (const ControlPoint& point : map)
        if (point.control == &control && point.element == element) return &point;
    return nullptr;
}
