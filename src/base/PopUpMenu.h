#pragma once
// A pop-up menu as the list fillers see it. The screens wrap a QComboBox;
// the core and the tests use PopUpList.

#include <QString>
#include <QStringList>

class PopUpMenu {
public:
    virtual ~PopUpMenu() = default;
    virtual QStringList itemTitles() const = 0;
    virtual void removeAllItems() = 0;
    // Like the platform's pop-up, keeps one item per title.
    virtual void addItemWithTitle(const QString &title) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    void addItemsWithTitles(const QStringList &titles)
    {
        for (const QString &title : titles)
            addItemWithTitle(title);
    }
    int numberOfItems() const { return int(itemTitles().size()); }
};

class PopUpList : public PopUpMenu {
public:
    PopUpList() = default;
    explicit PopUpList(const QStringList &titles) { addItemsWithTitles(titles); }
    QStringList itemTitles() const override { return titles_; }
    void removeAllItems() override { titles_.clear(); }
    void addItemWithTitle(const QString &title) override
    {
        titles_.removeAll(title);
        titles_.append(title);
    }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }

private:
    QStringList titles_;
    bool enabled_ = true;
};
