#pragma once

#include <QByteArray>
#include <QtGlobal>

// The one record of carts.txt: carts added with "Add Cart" on CartDate.
struct CartRecord
{
    static constexpr int Length = 6;

    qint16 AddedCarts = 0;
    qint32 CartDate = 0;

    static CartRecord decode(const QByteArray& bytes);
    QByteArray encode() const;
};
