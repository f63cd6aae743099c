/*
 * Composes and paints the one-page profile sheet. composeFromFile reads the print preferences
 * first, then compose reads the single profile row and writes the header and the chosen sections
 * into the text view. Each row gets its own tab stops so its value starts at the 140-point column.
 * drawRect later paints, in this order, the text, the photo, the bank-details box and the stamp,
 * so each later part covers the earlier ones. render wraps drawRect to produce an image at any
 * scale.
 */
#include "app/profile/ProfilView.h"

#include "kit/platform/ReportPrinter.h"

#include "app/profile/ProfileImages.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {

// Sizes are in points on the page; the sheet is laid out and drawn with one
// unit per point, so fonts are given in units.
QFont sheetFont(const QString &family, int size, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// The formats of the name, headings and rows differ only in size; all use Lucida Grande in black.
QTextCharFormat attributes(int size)
{
    QTextCharFormat format;
    format.setFont(sheetFont(QStringLiteral("Lucida Grande"), size));
    format.setForeground(Qt::black);
    return format;
}

QTextCharFormat defaultAttributes()
{
    QTextCharFormat format;
    format.setFont(sheetFont(QStringLiteral("Helvetica"), 12));
    format.setForeground(Qt::black);
    return format;
}

QString tabs(int count) { return QString(count, QLatin1Char('\t')); }

// The values of a section start at 140 points, five stops of 28 points. The
// rows reach them with a given number of tabs, reckoned for the labels' widths
// in the reports' font; the stops of a row sit just before 140 points so that
// its last tab lands there whatever font stands in for it.
constexpr qreal ValueColumn = 140;
constexpr qreal TabInterval = 28;

// The stops for a row reached with count tabs: count stops one point apart ending at 140, then one
// every 28 points up to the 600-point text width. For count 3 that gives 138, 139, 140, 168, 196
// and so on, so "Pseudonyme" plus three tabs starts its value at 140 whatever the label's real
// width. With count 5 and no label, the stops 136 to 140 put the value under the one above.
QTextBlockFormat rowParagraph(int count)
{
    QList<QTextOption::Tab> stops;
    for (int i = count - 1; i >= 0; --i)
        stops.append(QTextOption::Tab(ValueColumn - i, QTextOption::LeftTab));
    for (qreal at = ValueColumn + TabInterval; at < 600; at += TabInterval)
        stops.append(QTextOption::Tab(at, QTextOption::LeftTab));
    QTextBlockFormat format;
    format.setTabPositions(stops);
    return format;
}

// Turns a null column into an empty string, so the arg calls below always get text.
QString orEmpty(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// The columns the sheet prints, and none of the stored passwords.
enum Column {
    Nom, Prenom, Pseudonyme, Telephone, Nir, Naissance, Adresse, CodePostal, Commune, EmploiId, IdentifiantAssedic,
    CongesSpectacles, Guso, CiviliteId, Audiens, Email, LieuNaissance, Nationalite, Pays, Fax, Photo, Abattement,
    NbreEnfants, CarteIdentite, PermisConduire, TelephoneMobile, RibEtablissement, RibGuichet, RibCompte, RibCle,
    AeCategoriePro, AeSiret, RibIban, ColumnCount
};

const char *const sheetQuery =
    "SELECT u_nom, u_prenom, u_pseudonyme, u_telephone, u_nir, u_naissance, u_adresse, u_codepostal, u_commune, "
    "u_emploi_id, u_identifiant_assedic, u_conges_spectacles, u_guso, u_civilite_id, u_audiens, u_email, "
    "u_lieu_naissance, u_nationalite, u_pays, u_fax, u_photo, u_abattement, u_nbre_enfants, u_carte_identite, "
    "u_permis_conduire, u_telephone_mobile, u_rib_etablissement, u_rib_guichet, u_rib_compte, u_rib_cle, "
    "u_ae_categoriepro, u_ae_siret, u_rib_iban FROM utilisateur WHERE u_id=1;";

// The percentage of the deduction as a whole number.
QString wholePercentage(const QString &rate)
{
    bool ok = false;
    const double value = rate.toDouble(&ok);
    return ok ? QString::number(std::llround(value)) : rate;
}

} // namespace

ProfilView::ProfilView()
    : photo_(profileimages::image(QStringLiteral("photo_vide"))), tampon_(QStringLiteral(":/images/tampon.png"))
{
    QTextDocument *document = text_.document();
    document->setDocumentMargin(0);
    // The text is drawn over the bounds inset by one point, five points in from
    // each side as a text container pads its lines.
    document->setPageSize(QSizeF(Width - 12, Height - 2));
    QTextOption option = document->defaultTextOption();
    // The default stops every 28 points serve the header's name and job lines, whose five tabs
    // reach 140 points, clear of the photo at most 106.4 points wide.
    option.setTabStopDistance(TabInterval);
    // Long values with no spaces, such as an e-mail address, break anywhere rather than run past
    // the 600-point width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setDefaultFont(sheetFont(QStringLiteral("Helvetica"), 12));
    text_.setTypingAttributes(defaultAttributes());
}

QString ProfilView::jobTitle(const QDate &day)
{
    return reportprinter::jobTitle(QStringLiteral("Relevé d'informations"), day);
}

std::unique_ptr<ProfilView> ProfilView::composeFromFile(const QString &path)
{
    // The section flags must be set before compose, which reads them. The photo and bank-details
    // flags are read only when drawing.
    auto view = std::make_unique<ProfilView>();
    view->setImprimePhoto(prefs::readBool(QStringLiteral("Profil_ImpressionsPhoto")));
    view->setImprimeEtatCivil(prefs::readBool(QStringLiteral("Profil_ImpressionsEtatCivil")));
    view->setImprimePerso(prefs::readBool(QStringLiteral("Profil_ImpressionsPersonnelles")));
    view->setImprimeAdmin(prefs::readBool(QStringLiteral("Profil_ImpressionsAdministratives")));
    view->setImprimeAE(prefs::readBool(QStringLiteral("Profil_ImpressionsAE")));
    view->setImprimeRib(prefs::readBool(QStringLiteral("Profil_ImpressionsRIB")));
    view->compose(path);
    return view;
}

void ProfilView::compose(const QString &path)
{
    // Every column starts empty, so a dossier with no readable row prints the labels with empty
    // values and zero identifiers.
    QStringList text(ColumnCount, QStringLiteral(""));
    int emploiId = 0, civiliteId = 0, abattementId = 0, enfants = 0, categorie = 0;
    bool found = false;
    {
        // Printing only reads: a missing file is not created.
        sql::Connection db(path, sql::OpenMode::ReadOnly);
        sql::Statement query = db.prepare(QLatin1String(sheetQuery));
        // A statement that fails to prepare, or a table with no row where u_id is 1, leaves found
        // false.
        found = query.isValid() && query.next();
        if (found) {
            for (int c = 0; c < ColumnCount; ++c)
                text[c] = orEmpty(query.columnText(c));
            emploiId = query.columnInt(EmploiId);
            civiliteId = query.columnInt(CiviliteId);
            abattementId = query.columnInt(Abattement);
            enfants = query.columnInt(NbreEnfants);
            categorie = query.columnInt(AeCategoriePro);
        }
    }
    // The lookups run after the block has ended the connection's lifetime. They take the path
    // rather than the open connection.
    const QString civilite = found ? orEmpty(Functions::retrouveCiviliteDepuisId(civiliteId, path)) : QString();
    const QString emploi = found ? orEmpty(Functions::retrouveEmploiDepuisId(emploiId, path)) : QString();
    const QString abattement =
        found ? wholePercentage(orEmpty(Functions::retrouveAbattementDepuisId(abattementId, path))) : QString();
    const QDate naissance = Functions::convertionDateSQLiteEnNSDate(text[Naissance]);
    const QStringList categories = Functions::professionsAE();
    // The stored category counts from 1 into the list of activities, so 2 picks the list's second
    // entry. Zero or any number past the list's end prints empty.
    const QString categorieLabel =
        categorie >= 1 && categorie <= categories.size() ? categories.at(categorie - 1) : QStringLiteral("");

    photoPath_ = text[Photo];
    codeEtablissement_ = text[RibEtablissement];
    codeGuichet_ = text[RibGuichet];
    noCompte_ = text[RibCompte];
    cleRib_ = text[RibCle];
    ibanCode_ = text[RibIban];

    const QTextCharFormat name = attributes(22);
    const QTextCharFormat title = attributes(18);
    const QTextCharFormat row = attributes(12);
    const QImage ligne(QStringLiteral(":/images/ligne.png"));
    TextView &v = text_;

    // Starts on a fresh line, and five default tab stops place the name at 140 points.
    v.insertText(QStringLiteral("\n") + tabs(5), defaultAttributes());
    v.insertText(QStringLiteral("%1 %2 %3\n").arg(civilite, text[Prenom], text[Nom]), name);
    v.insertText(tabs(5), name);
    v.insertText(QStringLiteral("%1\n").arg(emploi), name);
    v.insertText(QStringLiteral("\n\n"), name);

    // A heading resets the paragraph to the default format, so it carries no row stops. Its rule
    // image and a blank line follow.
    auto section = [&](const QString &heading) {
        v.setParagraphAttributes(QTextBlockFormat());
        v.insertText(heading, title);
        v.insertImage(ligne, QStringLiteral("ligne.png"));
        v.insertText(QStringLiteral("\n\n"), row);
    };
    // The stops are set before the label is written, so this row's tabs use the count given here.
    auto line = [&](const QString &label, int count, const QString &value) {
        v.setParagraphAttributes(rowParagraph(count));
        v.insertText(label + tabs(count) + value, row);
    };

    if (imprimeEtatCivil_) {
        section(QStringLiteral("Etat civil\n"));
        line(QStringLiteral("Pseudonyme"), 3, QStringLiteral(": %1\n").arg(text[Pseudonyme]));
        line(QStringLiteral("Nationalité"), 3, QStringLiteral(": %1\n").arg(text[Nationalite]));
        line(QStringLiteral("Né le"), 4,
             QStringLiteral(": %1 à %2\n").arg(orEmpty(Functions::dateAffichee(naissance)), text[LieuNaissance]));
        // A negative stored count prints as 0. This row and the e-mail row end without a newline;
        // the "\n\n" after them closes the section.
        line(QStringLiteral("Enfants à charge"), 2, QStringLiteral(": %1").arg(std::max(enfants, 0)));
        v.insertText(QStringLiteral("\n\n"), row);
    }
    if (imprimePerso_) {
        section(QStringLiteral("Informations personnelles\n"));
        line(QStringLiteral("Adresse"), 4, QStringLiteral(": %1\n").arg(text[Adresse]));
        line(QString(), 5, QStringLiteral(": %1 %2\n").arg(text[CodePostal], text[Commune]));
        line(QString(), 5, QStringLiteral(": %1\n").arg(text[Pays]));
        line(QStringLiteral("Téléphone"), 3, QStringLiteral(": %1").arg(text[Telephone]));
        // On the telephone's line, whose stops serve both.
        v.insertText(tabs(3) + QStringLiteral("Mobile") + tabs(1) + QStringLiteral(": %1\n").arg(text[TelephoneMobile]),
                     row);
        line(QStringLiteral("Fax"), 5, QStringLiteral(": %1\n").arg(text[Fax]));
        line(QStringLiteral("Adresse électronique"), 1, QStringLiteral(": %1").arg(text[Email]));
        v.insertText(QStringLiteral("\n\n"), row);
    }
    if (imprimeAdmin_) {
        section(QStringLiteral("Coordonnées administratives\n"));
        line(QStringLiteral("No Carte d'identité"), 2, QStringLiteral(": %1\n").arg(text[CarteIdentite]));
        line(QStringLiteral("No Permis de conduire"), 1, QStringLiteral(": %1\n").arg(text[PermisConduire]));
        line(QStringLiteral("No Sécurité Sociale"), 2, QStringLiteral(": %1\n").arg(text[Nir]));
        line(QStringLiteral("Identifiant Pôle Emploi"), 1, QStringLiteral(": %1\n").arg(text[IdentifiantAssedic]));
        line(QStringLiteral("No Congés Spectacles"), 1, QStringLiteral(": %1\n").arg(text[CongesSpectacles]));
        line(QStringLiteral("No Guso"), 4, QStringLiteral(": %1\n").arg(text[Guso]));
        line(QStringLiteral("No Audiens"), 3, QStringLiteral(": %1\n").arg(text[Audiens]));
        // This row ends with a blank line itself, as the section has no closing insert.
        line(QStringLiteral("Abattement"), 3, QStringLiteral(": %1 %2\n\n").arg(abattement, QStringLiteral("%")));
    }
    if (imprimeAE_) {
        section(QStringLiteral("Auto-entrepreneur\n"));
        line(QStringLiteral("Type d'activité"), 2, QStringLiteral(": %1\n").arg(categorieLabel));
        line(QStringLiteral("SIRET"), 4, QStringLiteral(": %1\n").arg(text[AeSiret]));
    }
}

QImage ProfilView::userPhoto() const
{
    // The file is read again on each call, so photoRect and drawRect each decode it.
    if (!imprimePhoto_ || photoPath_.isEmpty() || !QFileInfo(photoPath_).isFile())
        return QImage();
    // The long side is held to at most 1200 pixels; the frame it fills is far smaller in points.
    return profileimages::readPhoto(photoPath_, 1200);
}

QRectF ProfilView::photoRectFor(const QImage &userPhoto) const
{
    if (userPhoto.isNull())
        return QRectF(QPointF(0, 0), QSizeF(photo_.size()));
    // A landscape photo gets a 106.4 by 80 frame. A square or portrait one gets 80 by 106.4. With
    // no photo, the frame takes the empty photo's own size.
    return userPhoto.width() > userPhoto.height() ? QRectF(0, 0, 106.4, 80) : QRectF(0, 0, 80, 106.4);
}

QRectF ProfilView::photoRect() const { return photoRectFor(userPhoto()); }

void ProfilView::drawRect(QPainter &painter) const
{
    // The outer save and restore return the caller's painter with its render hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The text, over the bounds inset by one point.
    painter.save();
    painter.translate(6, 1);
    text_.document()->drawContents(&painter, QRectF(0, 0, Width - 12, Height - 2));
    painter.restore();

    // The photo at the top-left corner, or the empty photo.
    const QImage image = userPhoto();
    const QRectF target = photoRectFor(image);
    if (image.isNull()) {
        painter.drawImage(QPointF(0, 0), photo_);
    } else {
        // Scaled to fill the frame, cropped rather than stretched.
        QRectF source(QPointF(0, 0), QSizeF(image.size()));
        const qreal want = target.width() / target.height();
        // Keeps the centre of the picture at the frame's aspect. A 1200 by 600 picture in the
        // 106.4 by 80 frame (ratio 1.33) keeps a 798-pixel-wide strip starting at x 201. A 600 by
        // 1200 picture in the 80 by 106.4 frame keeps a strip 798 high starting at y 201.
        if (source.width() / source.height() > want) {
            const qreal w = source.height() * want;
            source = QRectF((source.width() - w) / 2, 0, w, source.height());
        } else {
            const qreal h = source.width() / want;
            source = QRectF(0, (source.height() - h) / 2, source.width(), h);
        }
        painter.drawImage(target, image, source);
    }

    const qreal W = Width;
    const qreal H = Height;
    const qreal Ts = tampon_.height();
    const qreal Ws = tampon_.width();

    // The bank-details box.
    if (imprimeRib_) {
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.setBrush(Qt::NoBrush);
        // The box shares the stamp's height and takes the left 400 points of the page's foot,
        // drawn over any text there.
        painter.drawRect(QRectF(1, H - Ts, 400, Ts - 1));
        // Each centred text is a single line one quarter of the box high. The four codes sit in
        // columns 100 points wide, each with its label beneath.
        const qreal h = (Ts - 1) / 4;
        const QFont bold = sheetFont(QStringLiteral("Lucida Grande"), 12, true);
        const QFont small = sheetFont(QStringLiteral("Lucida Grande"), 8);
        auto centred = [&](const QString &text, const QFont &font, qreal x, qreal y, qreal width) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x, y, width, h), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        };
        centred(QStringLiteral("RELEVE D'IDENTITE BANCAIRE"), bold, 1, H - Ts + 4, 400);
        const QString values[4] = {codeEtablissement_, codeGuichet_, noCompte_, cleRib_};
        const QString labels[4] = {QStringLiteral("Code établissement"), QStringLiteral("Code guichet"),
                                   QStringLiteral("Numéro de compte"), QStringLiteral("Clé RIB")};
        for (int i = 0; i < 4; ++i) {
            centred(values[i], bold, 1 + 100 * i, H - 3 * Ts / 4 + 7, 100);
            centred(labels[i], small, 1 + 100 * i, H - Ts / 2 + 1, 100);
        }
        centred(QStringLiteral("IBAN %1").arg(ibanCode_), bold, 1, H - 3 * Ts / 4 + 47, 400);
    }

    // The stamp, always, its bottom-right corner on the page's.
    painter.drawImage(QPointF(W - Ws, H - Ts), tampon_);
    painter.restore();
}

QImage ProfilView::render(qreal scale) const
{
    // Sizes round up, so a scale of 1.5 gives 918 by 1188 pixels. The fill gives the sheet a white
    // ground, since the new image's pixels are not cleared.
    QImage image(QSize(int(std::ceil(Width * scale)), int(std::ceil(Height * scale))), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Scaling lets drawRect work in points at any resolution.
    painter.scale(scale, scale);
    drawRect(painter);
    return image;
}
