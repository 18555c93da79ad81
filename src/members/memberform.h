#pragma once

#include "store/memberlookup.h"

#include <QList>
#include <QString>

// What the Membership Data screen shows: the text of each box, the chosen class, the reservations
// panel and the member search. The screen copies its controls into it before each step and shows it
// again afterwards.
struct MemberForm
{
    QString code;
    QString lastName;
    QString firstName;
    QString street;
    QString cityState;
    QString postalCode;
    QString creditCard;
    QString phone1;
    QString phone2;
    QString email;
    int memberClass = 0;
    QString reservations;

    QString search;
    QList<MemberItem> members;
    // The item of the member list on show, -1 for none.
    int chosenMember = -1;
};
