#pragma once

// The layouts one sweep case is drawn on, out of a grid: the grid walked
// from an offset of the case's own in steps of `stride` (prime to the grid's
// size, so that the walk meets every layout once); first every layout that
// meets a value of an axis the sample has not met yet, then the next ones of
// the walk, `count` in all. Every case thus meets every value of every axis,
// and the cases between them a good part of the grid. `axes` gives a
// layout's (axis, value) pairs.

#include <cstddef>
#include <set>
#include <vector>

template <class Layout, class Axes>
std::vector<Layout> GridWalk(const std::vector<Layout>& grid, std::size_t offset,
                             std::size_t stride, std::size_t count, Axes axes) {
    using Value = typename decltype(axes(grid.front()))::value_type;
    std::vector<std::size_t> walk;
    for (std::size_t j = 0; j < grid.size(); ++j) walk.push_back((offset + j * stride) % grid.size());
    std::set<Value> met;
    std::vector<bool> taken(grid.size(), false);
    std::vector<Layout> sample;
    for (std::size_t i : walk) {
        bool meetsNew = false;
        for (const auto& v : axes(grid[i])) meetsNew = met.insert(v).second || meetsNew;
        if (meetsNew) {
            sample.push_back(grid[i]);
            taken[i] = true;
        }
    }
    for (std::size_t i : walk) {
        if (sample.size() >= count) break;
        if (!taken[i]) sample.push_back(grid[i]);
    }
    return sample;
}
