@echo off
rem example.net gateways for Diablo II, StarCraft and WarCraft III
echo Adding the example.net gateways...
reg add "HKCU\Software\Battle.net\Configuration" /v "Diablo II Battle.net Gateways" /t REG_MULTI_SZ /d "1001\001\0d2.example.net\0-8\0Example D2\0" /f >nul
reg add HKCU\Software\Battle.net\Configuration /v "Battle.net Gateways" /t REG_MULTI_SZ /d 1001\001\0sc.example.net\0-8\0Caret^&Co\0sc2.example.net\0-8\0"Two Words"\0 /f 2>&1
REG ADD "HKEY_CURRENT_USER\Software\Blizzard Entertainment\Warcraft III" /v "Battle.net Gateways" /t REG_MULTI_SZ /s ; ^
 /d "1001;00;w3.example.net;-8;100%% West;" /f
reg add "HKCU\Software\Blizzard Entertainment\Diablo II" /v BNETIP /t REG_SZ /d d2.example.net /f
reg add "HKCU\Software\Microsoft\Internet Explorer\Main" /v "Start Page" /d "http://www.example.net/" /f
echo Done.
pause
