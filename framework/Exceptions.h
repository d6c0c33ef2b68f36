#pragma once

#include <exception>
#include <string>

namespace fw {

// The run time's exception family. Program code raises these and lets them
// pass; only the start-up code and the exception helper catch them.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(std::string message = { })
        : m_message(std::move(message))
    {
    }

    virtual char const* ClassName() const { return "RuntimeException"; }
    std::string const& Message() const { return m_message; }
    char const* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

#define FW_EXCEPTION(Name)                                      \
    class Name : public RuntimeException {                      \
    public:                                                     \
        using RuntimeException::RuntimeException;               \
        char const* ClassName() const override { return #Name; } \
    }

FW_EXCEPTION(NilObjectException);
FW_EXCEPTION(IllegalCastException);
FW_EXCEPTION(UnsupportedFormatException);
FW_EXCEPTION(InvalidArgumentException);

#undef FW_EXCEPTION

// Raises NilObjectException when the reference is nil; the program tests every
// object it reaches by name before it uses it.
template<typename R>
R const& NotNil(R const& ref, char const* what)
{
    if (!ref)
        throw NilObjectException(std::string(what) + " is Nil");
    return ref;
}

}
