#pragma once
// What the new-period assistant and the periods window tell the dashboard
// after they change the periods: it refills its period pop-up and its lists.

class QObject;

class tdbProtocol {
public:
    virtual ~tdbProtocol() = default;
    virtual void tdbRefresh(QObject *sender) = 0;
};
