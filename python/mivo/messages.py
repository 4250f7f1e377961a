"""Action codes of the protocol's messages and the bodies the server side sends."""

from __future__ import annotations

REGISTER_CLIENT = 1
PATCH_CONTROL = 2
CONTROL_EVENT = 3
UPDATE_CONTROL = 4
INVOKE_CONTROL_METHOD = 5
SESSION_CRASHED = 6
PYTHON_OUTPUT = 7

ACTION_NAMES = {
    REGISTER_CLIENT: "registerClient",
    PATCH_CONTROL: "patchControl",
    CONTROL_EVENT: "controlEvent",
    UPDATE_CONTROL: "updateControl",
    INVOKE_CONTROL_METHOD: "invokeControlMethod",
    SESSION_CRASHED: "sessionCrashed",
    PYTHON_OUTPUT: "pythonOutput",
}


def register_response(session_id, page_patch: dict, error=None) -> dict:
    return {"session_id": session_id, "page_patch": page_patch, "error": error}


def patch_control(control_id: int, patch: list) -> dict:
    return {"id": control_id, "patch": patch}


def invoke_method(control_id: int, call_id: str, name: str, args, timeout: int) -> dict:
    return {"control_id": control_id, "call_id": call_id, "name": name, "args": args, "timeout": timeout}


def session_crashed(message: str) -> dict:
    return {"message": message}


def python_output(text: str, is_stderr: bool) -> dict:
    return {"text": text, "is_stderr": bool(is_stderr)}
