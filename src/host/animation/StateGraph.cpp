/*
 * Finds the index of a state or parameter by its hash in a linear search; of two equal hashes the
 * first wins, and -1 stands for no match.
 */
#include "host/animation/StateGraph.h"

namespace Host {

namespace {

template <class Item>
int IndexByHash(const List<Item>& items, int nameHash) {
    const auto found = std::ranges::find(items, nameHash, &Item::nameHash);
    return found == items.end() ? StateGraph::kNone : static_cast<int>(found - items.begin());
}

} // namespace

int StateGraph::Layer::FindState(int nameHash) const {
    return IndexByHash(states, nameHash);
}

int StateGraph::FindParameter(int nameHash) const {
    return IndexByHash(parameters, nameHash);
}

} // namespace Host
