#pragma once
// A horizontal table header whose every section is a pop-up menu: the CSV
// import grid chooses above each column which employer field it holds.

#include <QHeaderView>
#include <QList>
#include <QStringList>

class QComboBox;

class MappingHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit MappingHeaderView(QWidget *parent = nullptr);

    // One pop-up per section, each with these items, the first selected.
    void setItems(const QStringList &items);
    // No pop-up: the sections show their plain titles.
    void clearItems();

    int popUpCount() const { return int(popUps_.size()); }
    QComboBox *popUp(int section) const { return popUps_.value(section); }
    // The selected item of each section's pop-up, in section order.
    QStringList selectedItems() const;

    QSize sizeHint() const override;

protected:
    void updateGeometries() override;

private:
    void placePopUps();
    QList<QComboBox *> popUps_;
};
