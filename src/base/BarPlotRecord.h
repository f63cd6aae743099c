#pragma once
// One bar of a bar chart: where it stands on the horizontal axis, how high it
// goes, the category it belongs to and its colour. The cores that chart
// figures (months of the dashboard, contracts of the tax statement) produce
// these; the chart widget only draws them.

#include <QColor>
#include <QString>

struct BarPlotRecord {
    double position = 0;
    double height = 0;
    QString category;
    QColor colour;

    bool operator==(const BarPlotRecord &) const = default;
};
