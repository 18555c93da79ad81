#pragma once

#include "store/cartrecord.h"
#include "store/recordfile.h"

// carts.txt: the carts added with "Add Cart" on one day; a count from an earlier day reads as 0.
class CartStore
{
public:
    int open(const QString& path) { return m_file.open(path, CartRecord::Length); }
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    RecordFile& file() { return m_file; }

    // Adds one cart to today's count, starting afresh on a new day. 0 or a FileError number.
    [[nodiscard]] int addCart(qint32 todayCode);
    int cartsAdded(qint32 dateCode);

private:
    CartRecord readRecord();
    RecordFile m_file;
};
