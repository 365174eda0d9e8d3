#pragma once
#include <vector>

namespace game {

// A word puzzle's arrangement: the card number in each slot, slot 1 first. The authored
// sentence is 1, 2, 3...; a level may accept other orders that read as well.
using Arrangement = std::vector<int>;

// The arrangement of cards given as (card number, slot) pairs, or empty when it is not one
// card a slot (a card pushed this frame has not learnt its new slot yet).
Arrangement ArrangementOf(const std::vector<std::pair<int, int>>& cardsInSlots);

// Whether `order` is a full order of `n` cards: each of 1 to n once.
bool IsOrderOf(const Arrangement& order, int n);

// The accepted order (the authored one first, then `others`) that shares the most places with
// `a`; ties go to the earlier. The cards in their place under it are the ones shown as right.
Arrangement ClosestOrder(const Arrangement& a, const std::vector<Arrangement>& others);

bool IsAccepted(const Arrangement& a, const std::vector<Arrangement>& others);

// The first slot whose own card is elsewhere and free to move, or 0 when there is none.
int NextHintSlot(const Arrangement& a, const std::vector<bool>& lockedByCard);

} // namespace game
