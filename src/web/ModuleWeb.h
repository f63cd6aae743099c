#pragma once
// The web module: Qt WebEngine behind the kit's interface (kit/web/MoteurWeb.h),
// built as a plug-in the application loads the first time it shows a web page.
// It links Qt alone: nothing here reaches the application's own code.

#include "kit/web/MoteurWeb.h"

#include <QObject>

class ModuleWeb : public QObject, public moteurweb::Fabrique {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRAMELO_MOTEUR_WEB_IID)
    Q_INTERFACES(moteurweb::Fabrique)
public:
    moteurweb::Vue *navigateur(moteurweb::Rappels rappels, QWidget *parent) override;
    moteurweb::Vue *vueFermee(const moteurweb::Pont &pont, moteurweb::Rappels rappels, QWidget *parent) override;
};
