// What drawing a part of the scene costs, weighed within one frame bench run (--bench-hide).
//
// Frames go in pairs, and one frame of each pair leaves the part out of the picture; the cost is
// the median over the pairs of the one frame's time over the other's. Both frames of a pair share
// the moment, so neither the machine's wander nor the level's phases (a run, a fight) come between
// them, where two runs would differ by more than the part costs. Which frame of a pair leaves the
// part out is drawn by lot: the game has cadences of its own (a settling camera redraws the
// backdrop on every other frame, then every third), and taking turns in step with one would lay
// its cost on one side.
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
    // The median over the pairs of (frame drawing the part) / (frame without it) - 1.
    double addedShare() const;

private:
    std::string path_;
    std::vector<double> drawing_, without_, ratios_;
    long pairOf_ = -1;  // the pair whose first frame waits for its second
    double firstMs_ = 0;
};

}  // namespace platform
