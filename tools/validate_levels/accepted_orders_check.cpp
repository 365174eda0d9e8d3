/*
 * Compares the extra card orders stored on a level's sort manager with the cards the level holds,
 * and returns one message for each problem. A level without a sort manager yields an empty list.
 * Each stored order is first tested for form, then against the authored order and the orders
 * listed before it. Last come the arrangement the cards start in and the hint threshold.
 */
#include "tools/validate_levels/accepted_orders_check.h"
#include "engine/base/object.h"
#include "game/level_ui/drag_text.h"
#include "game/level_ui/sentence_order.h"
#include "game/level_ui/sort_manager.h"
#include <algorithm>

namespace levelcheck {

namespace {
std::string written(const std::vector<int>& order) {
    std::string s = "[";
    for (size_t k = 0; k < order.size(); ++k)
        s += (k ? ", " : "") + std::to_string(order[k]);
    return s + "]";
}
} // namespace

std::vector<std::string> CheckAcceptedOrders(eng::Object& level) {
    std::vector<std::string> problems;
    auto* sort = level.getInChildren<game::SortManager>(true);
    if (!sort) return problems;
    auto cards = level.getAllInChildren<game::DragText>(true);
    int n = static_cast<int>(cards.size());
    const auto& orders = sort->acceptedOrders;
    for (size_t i = 0; i < orders.size(); ++i) {
        const auto& order = orders[i];
        if (!game::IsOrderOf(order, n)) {
            problems.push_back("accepted order " + written(order) + " does not name each of the " +
                               std::to_string(n) + " cards once");
            // A malformed order gets this one message and skips the comparisons below.
            continue;
        }
        // With an empty list of extra orders, only the authored order is accepted.
        if (game::IsAccepted(order, {}))
            problems.push_back("accepted order " + written(order) + " is the authored order");
        // The search stops before entry i, so a repeat is reported at its later copy: in A, B, A
        // only the third entry fails.
        if (std::find(orders.begin(), orders.begin() + static_cast<long>(i), order) !=
            orders.begin() + static_cast<long>(i))
            problems.push_back("accepted order " + written(order) + " is listed twice");
    }
    std::vector<std::pair<int, int>> start;
    for (auto* card : cards)
        start.emplace_back(card->Tex_num, card->FixedColNumber);
    std::vector<int> bySlot = game::ArrangementOf(start);
    // A start in the authored order is left out here, so the message speaks only of the extra
    // orders.
    if (!bySlot.empty() && !game::IsAccepted(bySlot, {}) && game::IsAccepted(bySlot, orders))
        problems.push_back("the cards start in the accepted order " + written(bySlot) +
                           ": the level is won in its first frame");
    if (sort->hintAfter < 1)
        problems.push_back("hintAfter is " + std::to_string(sort->hintAfter) +
                           ": a hint needs at least one wrong order");
    return problems;
}

} // namespace levelcheck
