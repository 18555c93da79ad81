#pragma once

#include <QString>

#include <array>

// The texts of the sheet's entry boxes: the picked time, the group's size and carts, the partners'
// last names, the carts still free, a guest group's names and card numbers, the member code or name
// typed at the counter and the "18 Hole" tick.
struct SheetEntries
{
    QString time;
    QString players;
    QString carts;
    // Last names of players 2, 3 and 4.
    std::array<QString, 3> partners;
    // Carts still free for the day.
    QString freeCarts;
    // Guest names 1-4 and the two card or phone numbers.
    std::array<QString, 4> guestNames;
    std::array<QString, 2> guestCards;
    QString memberText;
    bool eighteenHoles = false;

    // Empties the time, the group and the names; the free carts, member box and tick stay.
    void clearBoxes()
    {
        time.clear();
        players.clear();
        carts.clear();
        partners = {};
        guestNames = {};
        guestCards = {};
    }
};
