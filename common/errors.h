// The errors a command can raise; the application's guard shows what() in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace tamvel {

// Base of every error the program raises on purpose; what() is the message
// without the full stop that the error box adds.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field text that is not a number.
class EConvertError : public Error {
public:
    using Error::Error;
};

// The three floating-point faults.
class EMathError : public Error {
public:
    using Error::Error;
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A control that cannot take the focus, and similar misuse of a window.
class EInvalidOperation : public Error {
public:
    using Error::Error;
};

// A text-file step that failed; the message follows the system error code.
class EInOutError : public Error {
public:
    explicit EInOutError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The message the text-file layer shows for a system error code.
std::string InOutErrorMessage(int code);

// The error box's text: the message with a full stop, unless it is empty or
// already ends in a character at or below '.' in code order.
std::string WithFullStopByCodeOrder(std::string_view message);

} // namespace tamvel
