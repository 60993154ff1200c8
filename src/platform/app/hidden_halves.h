// What drawing a part of the scene costs, weighed within one frame bench run (--bench-hide).
//
// Frames go in pairs, and one frame of each pair leaves the part out of the picture. Both frames of
// a pair share the moment, so neither the machine's wander nor the level's phases (a run, a fight)
// come between them, where two runs would differ by more than the part costs. Which frame of a
// pair leaves the part out is drawn by lot, and the pairs that draw it first and those that draw
// it second are weighed apart: the game has cadences of its own (a settling camera redraws the
// backdrop on every other frame for a while), which make one frame of a pair dearer than the
// other, by as much in the one set as the other cheaper in the other. The cost is the geometric
// mean of the two sets' median ratios, in which that cancels.
#pragma once

#include <string>
#include <vector>

namespace platform {

class HiddenHalves {
public:
    HiddenHalves(std::string path, long frames);
    bool wanted() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Whether frame `i` of the run leaves the part out: the same lot in every run.
    static bool leavesOut(long i);
    // Frame `i` took `ms`; frames are timed in order, each pair from an even `i`.
    void timed(long i, double ms);
    double drawingMs() const;
    double withoutMs() const;
    // What drawing the part adds to a frame, as a share: the geometric mean of the median ratios of
    // (frame drawing it) / (frame without it) over the pairs that draw it first and over those that
    // draw it second, less one.
    double addedShare() const;

private:
    std::string path_;
    std::vector<double> drawing_, without_;
    std::vector<double> ratiosDrawingFirst_, ratiosDrawingSecond_;
    long pairOf_ = -1;  // the pair whose first frame waits for its second
    double firstMs_ = 0;
};

}  // namespace platform
