#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that Alt alone does not
// take the focus to the menu bar (its release belongs to the cell that has the
// focus), and dialog buttons keep the order they are given (OK, then Cancel).
class TMerulinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
