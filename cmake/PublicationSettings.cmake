# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the publication settings of the top-level CMakeLists.txt, so that no
# placeholder or malformed address reaches the program, the metainfo or the
# packages, and derives what those need:
#   WUBI_CONTACT_LINK   mailto:WUBI_CONTACT_EMAIL, or empty
#   WUBI_SCREENSHOTS_URL  without a trailing slash

# The names RFC 2606 keeps for examples and tests are placeholders.
set(placeholder_domain "(^|[.@/])(example\\.(com|net|org)|[^./@]+\\.(example|invalid|test|localhost))([/:]|$)")
set(url_form "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[^ \"'<>\\\\]*)?$")

foreach(setting WUBI_HOMEPAGE_URL WUBI_SCREENSHOTS_URL)
  if(${setting} AND NOT ${setting} MATCHES "${url_form}")
    message(FATAL_ERROR "${setting} is not an http(s) address: ${${setting}}")
  endif()
endforeach()
string(REGEX REPLACE "/+$" "" WUBI_SCREENSHOTS_URL "${WUBI_SCREENSHOTS_URL}")

set(WUBI_CONTACT_LINK "")
if(WUBI_CONTACT_EMAIL)
  if(NOT WUBI_CONTACT_EMAIL MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
    message(FATAL_ERROR "WUBI_CONTACT_EMAIL is not a mail address: ${WUBI_CONTACT_EMAIL}")
  endif()
  set(WUBI_CONTACT_LINK "mailto:${WUBI_CONTACT_EMAIL}")
endif()

foreach(setting WUBI_HOMEPAGE_URL WUBI_SCREENSHOTS_URL WUBI_CONTACT_EMAIL)
  string(TOLOWER "${${setting}}" value)
  if(value MATCHES "${placeholder_domain}")
    message(FATAL_ERROR "${setting} names a placeholder domain: ${${setting}}")
  endif()
endforeach()

# AppStream asks for at least three lower-case parts; a reversed example domain
# is a placeholder.
if(NOT WUBI_APP_ID MATCHES "^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)(\\.[a-z][a-z0-9_]*)+$")
  message(FATAL_ERROR "WUBI_APP_ID is not a reverse-DNS ID of lower-case parts: ${WUBI_APP_ID}")
endif()
if(WUBI_APP_ID MATCHES "^(com|net|org)\\.example\\.")
  message(FATAL_ERROR "WUBI_APP_ID is a placeholder: ${WUBI_APP_ID}")
endif()
