#pragma once
// An off-screen rich-text view: a document, an insertion point and the typing
// attributes of what is inserted next. Reports are composed in one, then shown,
// printed or saved as PDF by the screens.

#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

class TextView {
public:
    // The page reports are laid out for, in points, with its margins: 572 by
    // 752 units of text, printed on A4 fitted to its width.
    static constexpr qreal PageWidth = 612;
    static constexpr qreal PageHeight = 792;
    static constexpr qreal PageMargin = 20;
    // Tabs with no stop of their own go to the next multiple of 28 points, the
    // desktop's default stops: twelve of them reach 336 points, where the stamp sits.
    static constexpr qreal DefaultTabInterval = 28;
    // A paragraph format property: true keeps the paragraph on the page of the
    // one before it when printed (a run of them moves to the next page whole).
    static constexpr int KeepWithPrevious = QTextFormat::UserProperty + 1;

    TextView();
    TextView(const TextView &) = delete;
    TextView &operator=(const TextView &) = delete;

    QTextDocument *document() const { return document_.get(); }
    QTextCursor &cursor() { return cursor_; }

    void setTypingAttributes(const QTextCharFormat &attributes) { typing_ = attributes; }
    const QTextCharFormat &typingAttributes() const { return typing_; }
    void setParagraphAttributes(const QTextBlockFormat &format);

    // Inserts plain text at the insertion point: stored text is never read as markup.
    void insertText(const QString &text);
    void insertText(const QString &text, const QTextCharFormat &attributes);
    void insertImage(const QImage &image, const QString &name);
    // Inserts the styled text of another view at the insertion point.
    void insertView(const TextView &other);
    void clear();
    bool isEmpty() const;
    QString plainText() const;

private:
    std::unique_ptr<QTextDocument> document_;
    QTextCursor cursor_;
    QTextCharFormat typing_;
};
