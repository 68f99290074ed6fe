// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The framework's errors: one Exception class with a message, and the
// specific kinds callers may catch.
#include "framework/core/Types.h"
#include <exception>
#include <string>

// The message is kept twice: as a String for Message() and as a UTF-8 std::string made by the
// constructor. This way what() can return a pointer that stays valid for as long as the exception
// object lives.
class Exception : public std::exception
{
public:
    explicit Exception(const String &message);
    const String &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    // This is set only in the constructor, so it always matches message_.
    std::string utf8_;
};

// Each declared kind inherits its base's constructors through the using declaration. It is
// therefore built from a String message like Exception, and any of its bases can catch it.
#define WS_DECLARE_EXCEPTION(Name, Base)                                                           \
    class Name : public Base                                                                       \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

// EStreamError is the base of the four file kinds below it, so catching it also catches open,
// create, read and write errors.
WS_DECLARE_EXCEPTION(EListError, Exception)
WS_DECLARE_EXCEPTION(EConvertError, Exception)
WS_DECLARE_EXCEPTION(EStreamError, Exception)
WS_DECLARE_EXCEPTION(EFOpenError, EStreamError)
WS_DECLARE_EXCEPTION(EFCreateError, EStreamError)
WS_DECLARE_EXCEPTION(EReadError, EStreamError)
WS_DECLARE_EXCEPTION(EWriteError, EStreamError)
WS_DECLARE_EXCEPTION(EInvalidOperation, Exception)
WS_DECLARE_EXCEPTION(EInvalidArgument, Exception)
WS_DECLARE_EXCEPTION(EStringListError, Exception)
WS_DECLARE_EXCEPTION(EComponentError, Exception)
WS_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
