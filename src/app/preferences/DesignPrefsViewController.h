#pragma once
// The appearance pane of the preferences: the colours of the lists, the
// background picture of printed quotes, the toolbar theme and the vertical
// grid lines of the tables. Each control is written as soon as it changes.

#include "kit/ToolbarPanedWindow.h"

#include <memory>

class ColorWell;
class Preferences;
class QLineEdit;
class QPushButton;
class RVSwitch;
class SegmentedControl;
class toolbarProtocol;

class DesignPrefsViewController : public ToolbarPane {
    Q_OBJECT
public:
    explicit DesignPrefsViewController(QWidget *parent = nullptr);
    ~DesignPrefsViewController() override;

    QString identifier() const override { return QStringLiteral("DesignPrefsViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Design"); }

    // The main window controller, which redraws the toolbar; not owned.
    void setDelegate(toolbarProtocol *delegate) { delegate_ = delegate; }
    toolbarProtocol *delegate() const { return delegate_; }

    void saveGroupedContractsColor(QObject *sender = nullptr);
    void saveRGColor(QObject *sender = nullptr);
    void saveSSOnTDBColor(QObject *sender = nullptr);
    void saveNegativeAmountsColor(QObject *sender = nullptr);
    void saveAEColor(QObject *sender = nullptr);
    void savePropositionBackgroundPicture(QObject *sender = nullptr);
    // Asks for the picture, then stores the path shown (again when cancelled).
    void searchPicture(QObject *sender = nullptr);
    // Stores the chosen theme and redraws the toolbar.
    void tbThemeActivation(QObject *sender = nullptr);
    // Stores the switch and tells that the change takes effect at the next launch.
    void saveGridsVerticalLines(QObject *sender = nullptr);

    ColorWell *groupedContractsColor() const { return groupedContractsColor_; }
    ColorWell *RGColor() const { return RGColor_; }
    ColorWell *SSOnTDBColor() const { return SSOnTDBColor_; }
    ColorWell *negativeAmountsColor() const { return negativeAmountsColor_; }
    ColorWell *AEColor() const { return AEColor_; }
    QLineEdit *propositionBackgroundPicturePath() const { return propositionBackgroundPicturePath_; }
    QPushButton *propositionBackgroundPictureConfig() const { return propositionBackgroundPictureConfig_; }
    SegmentedControl *tbImagesColors() const { return tbImagesColors_; }
    RVSwitch *propositionBackgroundPicture() const { return propositionBackgroundPicture_; }
    RVSwitch *gridsShowVerticalLines() const { return gridsShowVerticalLines_; }

protected:
    void loadView() override;

private:
    toolbarProtocol *delegate_ = nullptr;
    std::unique_ptr<Preferences> prefs_;
    ColorWell *groupedContractsColor_ = nullptr;
    ColorWell *RGColor_ = nullptr;
    ColorWell *SSOnTDBColor_ = nullptr;
    ColorWell *negativeAmountsColor_ = nullptr;
    ColorWell *AEColor_ = nullptr;
    QLineEdit *propositionBackgroundPicturePath_ = nullptr;
    QPushButton *propositionBackgroundPictureConfig_ = nullptr;
    SegmentedControl *tbImagesColors_ = nullptr;
    RVSwitch *propositionBackgroundPicture_ = nullptr;
    RVSwitch *gridsShowVerticalLines_ = nullptr;
    QString picturePath_;
};
