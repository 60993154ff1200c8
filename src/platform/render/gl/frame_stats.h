// What a drawn frame asked of GL: its draw calls, its switches of program and its triangles.
#pragma once

namespace platform::gl {

struct FrameStats {
    int drawCalls = 0;
    int programSwitches = 0;
    long triangles = 0;

    void draw(long drawnTriangles) {
        ++drawCalls;
        triangles += drawnTriangles;
    }
    FrameStats& operator+=(const FrameStats& other) {
        drawCalls += other.drawCalls;
        programSwitches += other.programSwitches;
        triangles += other.triangles;
        return *this;
    }
};

}  // namespace platform::gl
