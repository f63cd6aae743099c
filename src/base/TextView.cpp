/*
 * Composes rich text off-screen: every insertion goes through one cursor into a document the view
 * owns. Images are kept as named resources of that document, so a copy into another view can carry
 * them along. The constructor finishes setting up the document before it makes the cursor on it,
 * and clear() makes a fresh cursor after emptying the document.
 */
#include "base/TextView.h"

#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

TextView::TextView() : document_(std::make_unique<QTextDocument>())
{
    document_->setPageSize(QSizeF(PageWidth - 2 * PageMargin, PageHeight - 2 * PageMargin));
    // The page size already leaves out the margins, so the document adds none of its own.
    document_->setDocumentMargin(0);
    QTextOption option = document_->defaultTextOption();
    option.setTabStopDistance(DefaultTabInterval);
    document_->setDefaultTextOption(option);
    cursor_ = QTextCursor(document_.get());
}

void TextView::setParagraphAttributes(const QTextBlockFormat &format) { cursor_.setBlockFormat(format); }

// Text inserted without attributes takes the current typing attributes.
void TextView::insertText(const QString &text) { insertText(text, typing_); }

void TextView::insertText(const QString &text, const QTextCharFormat &attributes)
{
    // QTextCursor::insertText turns "\n" into paragraph breaks and keeps the rest as written.
    cursor_.insertText(text, attributes);
}

void TextView::insertImage(const QImage &image, const QString &name)
{
    const QUrl url(QStringLiteral("tramelo-image:") + name);
    document_->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat format;
    format.setName(url.toString());
    // A null image still gets an image format, but no size from it.
    if (!image.isNull()) {
        format.setWidth(image.width());
        format.setHeight(image.height());
    }
    cursor_.insertImage(format);
}

void TextView::insertView(const TextView &other)
{
    // Images live as resources of their document: carry them over.
    for (QTextBlock block = other.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                const QString name = fragment.charFormat().toImageFormat().name();
                const QVariant resource = other.document()->resource(QTextDocument::ImageResource, QUrl(name));
                if (resource.isValid())
                    document_->addResource(QTextDocument::ImageResource, QUrl(name), resource);
            }
        }
    }
    // The resources are added first, so the image names in the pasted fragment already resolve in
    // this document.
    cursor_.insertFragment(QTextDocumentFragment(other.document()));
}

void TextView::clear()
{
    document_->clear();
    cursor_ = QTextCursor(document_.get());
}

bool TextView::isEmpty() const { return document_->isEmpty(); }

QString TextView::plainText() const { return document_->toPlainText(); }
