#pragma once

#include <cmath>

#include "battle/CalculatorSystem.h"

// The terms that CalculatorSystem's formulas are written in.
namespace formula {

inline constexpr double kMillion = CalculatorSystem::rate;

// The base is single-precision on purpose: over 1500 stages it differs visibly from 1.1.
inline double Growth(double steps) {
    return std::pow(static_cast<double>(1.1f), steps);
}

inline double Tuning(std::string_view key) {
    return Dravik_PublicData::Float(key);
}

// Adds up term(record, row) over a list that has one record for each row of a table.
template <class TableRow, class Record, class Term>
double SumByRow(const std::vector<Record>& records, Term term) {
    double sum = 0;
    for (int i = 0; i < std::ssize(records); ++i) sum += term(records[i], TableRow::At(i));
    return sum;
}

// The owned artifacts' rates, each times its level.
double ArtifactRate(int Dravik_Artifact::*column);

}  // namespace formula
