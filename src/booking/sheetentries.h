#pragma once

#include <QString>

#include <array>

// The texts of the sheet's entry boxes, named after the boxes: Text1(0) tee time, Text1(1) players,
// Text1(2) carts, Text1(3..5) partners' last names, Text1(6) carts still free; Text2(0), Text2(1),
// Text2(3), Text2(4) guest names and Text2(2), Text2(5) card or phone numbers; Text3 the member code
// or name typed in operator entry; Check1 the "18 Hole" tick.
struct SheetEntries
{
    std::array<QString, 7> Text1;
    std::array<QString, 6> Text2;
    QString Text3;
    bool Check1 = false;

    // Empties Text1(0..5) and Text2(0..5); the free-cart figure stays.
    void clearBoxes()
    {
        for (int i = 0; i <= 5; ++i)
            Text1[i].clear();
        for (QString& text : Text2)
            text.clear();
    }
};
