#pragma once
// The printable profile sheet: one page of 612 by 792 points. The user's name
// and job beside the photo, then up to four sections of labelled rows (civil
// status, personal information, administrative identifiers, self-employed
// status) composed as rich text, a bank-details box at the foot of the page and
// the stamp in the bottom-right corner, drawn over the text.
//
// Which parts print is chosen by the print preferences "Profil_Impressions...".
// The stored passwords are never read for the sheet.

#include "base/TextView.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <memory>

class QPainter;

class ProfilView {
public:
    static constexpr qreal Width = 612;
    static constexpr qreal Height = 792;

    ProfilView();
    ProfilView(const ProfilView &) = delete;
    ProfilView &operator=(const ProfilView &) = delete;

    // Reads the profile row of the dossier and the print preferences, and
    // composes the sheet. An unreadable row gives the labels with empty values.
    static std::unique_ptr<ProfilView> composeFromFile(const QString &path);

    // The job title of a sheet printed on that day: "Relevé d'informations 2024 3 5".
    static QString jobTitle(const QDate &day);

    TextView &textView() { return text_; }
    const TextView &textView() const { return text_; }

    // Draws the sheet on a painter whose unit is the point, origin top-left.
    void drawRect(QPainter &painter) const;
    // The sheet as an image, scale pixels per point (screenshots and tests).
    QImage render(qreal scale = 1.0) const;

    // The user's photo when it prints (the preference is on and its file can
    // be read), else a null image: the empty photo prints instead.
    QImage userPhoto() const;
    // Where the photo prints.
    QRectF photoRect() const;

    const QImage &photo() const { return photo_; }
    void setPhoto(const QImage &v) { photo_ = v; }
    const QString &photoPath() const { return photoPath_; }
    void setPhotoPath(const QString &v) { photoPath_ = v; }
    const QImage &tampon() const { return tampon_; }
    const QString &codeEtablissement() const { return codeEtablissement_; }
    void setCodeEtablissement(const QString &v) { codeEtablissement_ = v; }
    const QString &codeGuichet() const { return codeGuichet_; }
    void setCodeGuichet(const QString &v) { codeGuichet_ = v; }
    const QString &noCompte() const { return noCompte_; }
    void setNoCompte(const QString &v) { noCompte_ = v; }
    const QString &cleRib() const { return cleRib_; }
    void setCleRib(const QString &v) { cleRib_ = v; }
    const QString &ibanCode() const { return ibanCode_; }
    void setIbanCode(const QString &v) { ibanCode_ = v; }
    bool imprimePhoto() const { return imprimePhoto_; }
    void setImprimePhoto(bool v) { imprimePhoto_ = v; }
    bool imprimeEtatCivil() const { return imprimeEtatCivil_; }
    void setImprimeEtatCivil(bool v) { imprimeEtatCivil_ = v; }
    bool imprimePerso() const { return imprimePerso_; }
    void setImprimePerso(bool v) { imprimePerso_ = v; }
    bool imprimeAdmin() const { return imprimeAdmin_; }
    void setImprimeAdmin(bool v) { imprimeAdmin_ = v; }
    bool imprimeAE() const { return imprimeAE_; }
    void setImprimeAE(bool v) { imprimeAE_ = v; }
    bool imprimeRib() const { return imprimeRib_; }
    void setImprimeRib(bool v) { imprimeRib_ = v; }

private:
    void compose(const QString &path);
    QRectF photoRectFor(const QImage &userPhoto) const;

    TextView text_;
    QImage photo_;
    QString photoPath_;
    QImage tampon_;
    QString codeEtablissement_ = QStringLiteral("");
    QString codeGuichet_ = QStringLiteral("");
    QString noCompte_, cleRib_, ibanCode_;
    bool imprimePhoto_ = true;
    bool imprimeEtatCivil_ = true;
    bool imprimePerso_ = true;
    bool imprimeAdmin_ = true;
    bool imprimeAE_ = true;
    bool imprimeRib_ = true;
};
