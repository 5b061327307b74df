#pragma once

#include <QObject>
#include <QWidget>

#include <string>

// The controls of one page part, found in a form by their object names and
// kept as typed references. A name the form lacks leaves its reference
// empty (optional controls); a control of another class than expected is
// refused, since every later use would go wrong.
class TUIPackage {
public:
    TUIPackage() = default;
    virtual ~TUIPackage() = default;
    TUIPackage(const TUIPackage&) = delete;
    TUIPackage& operator=(const TUIPackage&) = delete;

    virtual void Bind(QWidget& form) = 0;

protected:
    // The control `name` of the form, or none; raises "Cast Error: ..." when
    // it is not a T.
    template <class T> static T* Find(QWidget& form, const char* name) { return As<T>(form.findChild<QObject*>(name)); }
    // The object as a T, none for none; raises "Cast Error: ..." when it is
    // of another class.
    template <class T> static T* As(QObject* found)
    {
        if (!found)
            return nullptr;
        auto* typed = qobject_cast<T*>(found);
        if (!typed)
            RaiseCastError(T::staticMetaObject.className(), *found);
        return typed;
    }

private:
    [[noreturn]] static void RaiseCastError(const std::string& expected, const QObject& found);
};
