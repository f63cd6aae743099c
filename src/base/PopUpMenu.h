#pragma once
// A pop-up menu as the list fillers see it. The screens wrap a QComboBox;
// the core and the tests use PopUpList.
//
// An item carries the id of the row it names, so that a screen reads and
// selects a choice by id and never by its label: two employers of the same
// name stay two choices of their own ids. Items added without an id carry -1.

#include <QList>
#include <QString>
#include <QStringList>

class PopUpMenu {
public:
    virtual ~PopUpMenu() = default;
    virtual QStringList itemTitles() const = 0;
    virtual void removeAllItems() = 0;
    // Like the platform's pop-up, keeps one item per title: an item of the
    // same title moves to the end and takes the new id.
    virtual void addItemWithTitle(const QString &title, qint64 id) = 0;
    void addItemWithTitle(const QString &title) { addItemWithTitle(title, -1); }
    // -1 for an index out of range or an item added without an id.
    virtual qint64 idOfItemAtIndex(int index) const = 0;
    // -1 when nothing is selected.
    virtual int indexOfSelectedItem() const = 0;
    // An index out of range changes nothing.
    virtual void selectItemAtIndex(int index) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    // The id of the selected item; -1 when none.
    qint64 selectedId() const { return idOfItemAtIndex(indexOfSelectedItem()); }
    // The first item of that id; -1 when none.
    int indexOfItemWithId(qint64 id) const
    {
        for (int index = 0; index < numberOfItems(); ++index)
            if (idOfItemAtIndex(index) == id)
                return index;
        return -1;
    }
    // False, the selection unchanged, when no item carries the id.
    bool selectItemWithId(qint64 id)
    {
        const int index = id < 0 ? -1 : indexOfItemWithId(id);
        if (index < 0)
            return false;
        selectItemAtIndex(index);
        return true;
    }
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
    using PopUpMenu::addItemWithTitle;

    QStringList itemTitles() const override { return titles_; }
    void removeAllItems() override
    {
        titles_.clear();
        ids_.clear();
        selected_ = -1;
    }
    void addItemWithTitle(const QString &title, qint64 id) override
    {
        const int existing = int(titles_.indexOf(title));
        if (existing >= 0) {
            titles_.removeAt(existing);
            ids_.removeAt(existing);
            // The selection follows its item to the end.
            if (selected_ == existing)
                selected_ = int(titles_.size());
            else if (selected_ > existing)
                --selected_;
        }
        titles_.append(title);
        ids_.append(id);
        // As a pop-up does, the first item is selected once there is one.
        if (selected_ < 0)
            selected_ = 0;
    }
    qint64 idOfItemAtIndex(int index) const override { return index >= 0 && index < ids_.size() ? ids_.at(index) : -1; }
    int indexOfSelectedItem() const override { return selected_; }
    void selectItemAtIndex(int index) override
    {
        if (index >= 0 && index < titles_.size())
            selected_ = index;
    }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }

private:
    QStringList titles_;
    QList<qint64> ids_;
    int selected_ = -1;
    bool enabled_ = true;
};
