#pragma once

#include "members/membereditor.h"

#include <QList>

#include <memory>

// A random source that gives the listed numbers in turn and then starts over.
inline RandomSource randomSequence(QList<double> numbers)
{
    auto next = std::make_shared<qsizetype>(0);
    return [numbers, next] { return numbers.at((*next)++ % numbers.size()); };
}
