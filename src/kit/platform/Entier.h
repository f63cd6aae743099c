#pragma once
// A guarded pointer that also lets go of an object whose destruction has
// begun. QPointer only clears in QObject's destructor: a signal that a child
// sends while its parent's bases are being destroyed (a view's model reset
// as QWidget deletes its children) would reach a slot holding a pointer to
// an object that is no longer of its type, and any call through it is
// undefined. The type seen when the pointer was taken tells the two apart:
// once the destructor of that type has run, the object answers with the
// meta-object of a base. (Taken during a constructor, the type is the one
// being built; the object may answer with a derived one later.) T must have
// the Q_OBJECT macro, else its meta-object is its base's.
#include <QMetaObject>
#include <QObject>
#include <QPointer>

template <typename T>
class Entier {
public:
    Entier() = default;
    explicit Entier(T *objet) : objet_(objet), type_(objet ? objet->metaObject() : nullptr) {}

    // The object, or null once it has begun to be destroyed.
    T *get() const
    {
        QObject *objet = objet_.data();
        return objet && objet->metaObject()->inherits(type_) ? static_cast<T *>(objet) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> objet_;
    const QMetaObject *type_ = nullptr;
};
