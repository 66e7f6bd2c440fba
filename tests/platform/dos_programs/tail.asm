; Writes its command tail to standard output between brackets, a line to standard error, and
; ends with the tail's length as its return code.
        org 100h
        mov dl, '['
        mov ah, 02h
        int 21h
        mov ah, 40h             ; write the tail's bytes (PSP:81h, length at PSP:80h) to handle 1
        mov bx, 1
        xor cx, cx
        mov cl, [80h]
        mov dx, 81h
        int 21h
        mov dx, closing
        mov ah, 09h
        int 21h
        mov ah, 40h
        mov bx, 2
        mov cx, error_end - error_text
        mov dx, error_text
        int 21h
        mov al, [80h]
        mov ah, 4Ch
        int 21h
closing:    db "]$"
error_text: db "to standard error"
error_end:
