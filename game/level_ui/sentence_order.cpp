/*
 * Turns the cards' places into a list indexed by slot and compares it with the authored order and
 * the level's other orders. Cards and slots count from 1, vector indexes from 0, and an empty list
 * stands for no valid arrangement.
 */
#include "game/level_ui/sentence_order.h"
#include <algorithm>

namespace game {

Arrangement ArrangementOf(const std::vector<std::pair<int, int>>& cardsInSlots) {
    int n = static_cast<int>(cardsInSlots.size());
    Arrangement bySlot(cardsInSlots.size(), 0);
    for (auto [card, slot] : cardsInSlots) {
        // A 0 marks a slot not yet filled. There are as many pairs as slots, so refusing repeats
        // and slots out of range leaves none empty: (2,1),(1,2) gives {2,1}, while (2,1),(1,1)
        // gives an empty list.
        if (slot < 1 || slot > n || bySlot[static_cast<size_t>(slot - 1)] != 0) return {};
        bySlot[static_cast<size_t>(slot - 1)] = card;
    }
    return bySlot;
}

bool IsOrderOf(const Arrangement& order, int n) {
    if (static_cast<int>(order.size()) != n) return false;
    Arrangement sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < n; ++k)
        if (sorted[static_cast<size_t>(k)] != k + 1) return false;
    return true;
}

namespace {
Arrangement authored(size_t n) {
    Arrangement a(n);
    for (size_t k = 0; k < n; ++k)
        a[k] = static_cast<int>(k + 1);
    return a;
}

int shared(const Arrangement& a, const Arrangement& b) {
    int same = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        same += a[k] == b[k];
    return same;
}
} // namespace

Arrangement ClosestOrder(const Arrangement& a, const std::vector<Arrangement>& others) {
    Arrangement best = authored(a.size());
    int bestShared = shared(a, best);
    for (const Arrangement& o : others) {
        if (o.size() != a.size()) continue;
        if (int s = shared(a, o); s > bestShared) {
            best = o;
            bestShared = s;
        }
    }
    return best;
}

bool IsAccepted(const Arrangement& a, const std::vector<Arrangement>& others) {
    // An empty list equals authored(0), so without this test a board still in motion would count
    // as solved.
    if (a.empty()) return false;
    return a == authored(a.size()) || std::find(others.begin(), others.end(), a) != others.end();
}

int NextHintSlot(const Arrangement& a, const std::vector<bool>& lockedByCard) {
    for (size_t k = 0; k < a.size(); ++k) {
        int own = static_cast<int>(k + 1);
        if (a[k] == own) continue;
        size_t card = k; // card k + 1
        // For {2,3,1} with card 1 locked, slot 1 is passed over and the answer is 2.
        if (card < lockedByCard.size() && lockedByCard[card]) continue;
        return own;
    }
    return 0;
}

} // namespace game
